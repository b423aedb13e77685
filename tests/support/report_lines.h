#pragma once
// Reading back what the program writes, for tests: the pick lines of a
// PICKS.TXT (after its four header lines), and a score field as a single.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace zandrel {

inline std::vector<std::string> pickLinesOf(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(report.substr(start, end - start));
    return {lines.begin() + 4, lines.end()};
}

// The whole text as a float; a test fails when it is not exactly one.
inline float parseFloat(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

}  // namespace zandrel
