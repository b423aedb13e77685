/*
 * Compares two screens, as joined text or cell by cell, and turns a difference into a GoogleTest
 * failure that prints both. Either comparison sets a flag per row and hands flags and rows to one
 * shared printer. Equal screens return success before the rows are printed.
 */
#include "support/ui/screen_compare.h"

#include <iomanip>
#include <sstream>
#include <vector>

namespace zandrel {

namespace {
std::vector<std::string> splitRows(const std::string& text) {
    // One empty row to begin with, so an empty text is one row and "a\n" is two, "a" and "".
    std::vector<std::string> rows(1);
    for (char c : text) {
        if (c == '\n')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    return rows;
}

// Control bytes would garble the failure message; show them as '?'.
std::string printable(const std::string& row) {
    std::string s = row;
    // Bytes from 127 up become '?' too, so rows that differ only in such bytes print alike and
    // just the star tells of it.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = '?';
    return s;
}

std::string describe(const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual, const std::vector<bool>& differs) {
    std::ostringstream out;
    // The pairs hold pointers, so neither screen is copied.
    for (const auto& [title, rows] :
         {std::pair{"expected", &expected}, std::pair{"actual", &actual}}) {
        out << "\n" << title << ":\n";
        for (std::size_t r = 0; r < rows->size(); ++r) {
            // The width holds for the row number alone and keeps the bars in line up to row 99.
            out << (r < differs.size() && differs[r] ? '*' : ' ') << std::setw(2) << r << " |"
                << printable((*rows)[r]) << "|\n";
        }
    }
    return out.str();
}
}  // namespace

::testing::AssertionResult sameScreenText(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> e = splitRows(expected);
    const std::vector<std::string> a = splitRows(actual);
    const std::size_t n = std::max(e.size(), a.size());
    std::vector<bool> differs(n, false);
    bool any = false;
    for (std::size_t r = 0; r < n; ++r) {
        // A row that only one side has counts as different: with 25 rows against 24, row 24 is
        // marked. The size checks come first so that neither vector is read past its end.
        differs[r] = r >= e.size() || r >= a.size() || e[r] != a[r];
        any = any || differs[r];
    }
    if (!any) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "screens differ (rows marked *)" << describe(e, a, differs);
}

::testing::AssertionResult sameScreen(const CellBuffer& expected, const CellBuffer& actual) {
    std::vector<std::string> e, a;
    std::vector<bool> differs(kScreenRows, false);
    bool any = false;
    std::ostringstream colours;
    for (int r = 0; r < kScreenRows; ++r) {
        e.push_back(expected.rowText(r));
        a.push_back(actual.rowText(r));
        for (int c = 0; c < kScreenCols; ++c) {
            const Cell& x = expected.at(r, c);
            const Cell& y = actual.at(r, c);
            if (x == y) continue;
            // The flag is still false only at the row's first unequal cell, so it has to be set
            // after this test, or no cell would be described.
            if (!differs[r])
                colours << "row " << r << " col " << c << ": expected '"
                        << printable(std::string(1, static_cast<char>(x.ch))) << "' " << int(x.fore)
                        << "/" << int(x.back) << ", actual '"
                        << printable(std::string(1, static_cast<char>(y.ch))) << "' " << int(y.fore)
                        << "/" << int(y.back) << "\n";
            differs[r] = true;
            any = true;
        }
    }
    if (!any) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "screens differ (rows marked *; first cell per row):\n"
                                         << colours.str() << describe(e, a, differs);
}

}  // namespace zandrel
