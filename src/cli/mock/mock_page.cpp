/*
 * Builds one HTML page as a string from the tallies of many mock drafts. mockPage takes the
 * charted players in the order given and then, when a focus team is set, walks that team's picks,
 * putting each section together from small helpers that return finished HTML fragments. Names are
 * converted from CP437 and escaped in those helpers, so the code that joins fragments must not
 * escape them again. Shares are taken of all the runs, or of the runs that reached a given pick.
 * The arrays per pick and per team need a result made with detail, its players still in the order
 * the draft runner returned them.
 */
#include "cli/mock/mock_page.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "league/player_record.h"
#include "league/positions.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

// The classes c1 to c10 are the ones positionOf builds from a position's category. The took rule
// has to stay below the rows' bar rule: both are equally specific, so the later one gives a "bar
// took" span its colour.
constexpr const char* kStyle = R"STYLE(
body { background: #000; color: #aaa; font-family: "DejaVu Sans Condensed", "Arial Narrow", sans-serif;
  margin: 16px; }
h1 { color: #fff; font-size: 22px; } h2 { color: #ffff55; font-size: 18px; margin-top: 28px; }
.settings { color: #aaa; font-size: 13px; }
.player, .pick { border-top: 1px solid #333; padding: 6px 0; display: grid;
  grid-template-columns: 260px 1fr 320px; gap: 16px; align-items: end; }
.pick { grid-template-columns: 220px 1fr; align-items: start; }
.who { color: #fff; font-size: 14px; } .who small { color: #aaa; display: block; font-size: 12px; }
.hist { display: flex; align-items: flex-end; gap: 2px; height: 70px; }
.hist div { flex: 1; display: flex; flex-direction: column; justify-content: flex-end; height: 100%;
  font-size: 9px; text-align: center; color: #aaa; min-width: 18px; }
.hist span.bar { display: block; background: #55ffff; min-height: 1px; }
.rows div { display: grid; grid-template-columns: 160px 1fr 48px; gap: 6px; font-size: 12px;
  align-items: center; margin: 1px 0; }
.rows .bar { height: 10px; background: #55ff55; }
.rows .took { background: #ff55ff; }
.rows .name { white-space: nowrap; overflow: hidden; text-overflow: ellipsis; color: #fff; }
.c1 { color: #ff5555; } .c2 { color: #ffff55; } .c3 { color: #55ff55; } .c4 { color: #55ffff; }
.c5 { color: #00aaaa; } .c6 { color: #ff55ff; } .c7 { color: #5555ff; } .c8 { color: #ffffff; }
.c9 { color: #aa5500; } .c10 { color: #aa00aa; }
)STYLE";

// Rounded to a whole percent, so a small share can read as 0%: 1 run in 300 prints "0%" though its
// bar still has a width.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

// A CSS length for the bars. The clamp keeps a bar inside its cell, and the decimal lets a share
// of 0.004 still give 0.4% where percent prints 0%.
std::string width(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", std::clamp(share, 0.0, 1.0) * 100.0);
    return text;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Returns HTML, not plain text: a second escaping would turn "&amp;" into "&amp;amp;". The
// conversion comes first because htmlEscaped expects UTF-8.
std::string nameOf(const MockPlayer& p) {
    return htmlEscaped(cp437ToUtf8(shownFirstName(p.record) + " " + shownLastName(p.record)));
}

std::string positionOf(const MockPlayer& p) {
    const std::int16_t code = p.record.positionCode();
    return "<span class=\"c" + std::to_string(positionCategory(code)) + "\">" +
           positionShortLabel(code) + "</span>";
}

// Entry 0 is unused, so numbers start at 1. The sign is tested before the cast, since a negative
// number would become a huge index. A number without a name gives an empty label.
std::string teamName(const MockPageInput& in, int team) {
    if (team < 1 || static_cast<std::size_t>(team) >= in.teamNames.size()) return "";
    return htmlEscaped(cp437ToUtf8(in.teamNames[static_cast<std::size_t>(team)]));
}

// A row of a horizontal chart: a label, a bar of `share`, the share.
std::string barRow(const std::string& label, double share, const char* barClass = "bar") {
    // The label goes in as HTML, so callers pass text already escaped. The three outer spans fill
    // the three grid columns of a row; the bar sits inside the middle one so that its percentage
    // is measured against that column, and it needs display:block because an inline span ignores a
    // width.
    return "<div><span class=\"name\">" + label + "</span><span><span class=\"" + barClass +
           "\" style=\"display:block;width:" + width(share) + "\"></span></span><span>" +
           percent(share) + "</span></div>\n";
}

// Where he goes: his picks from the lowest to the highest in up to twelve
// ranges of equal width, a bar each of the share of the runs.
std::string whereHeGoes(const MockPlayer& p, int runs) {
    // Without a draft both minPick and maxPick are 0, which the code below would chart as a range
    // at pick 0.
    if (p.drafted == 0) return "<div class=\"hist\">never drafted</div>";
    const int span = p.maxPick - p.minPick + 1;
    const int ranges = std::min(12, span);
    // Rounded up, so the ranges never exceed twelve, though there may be fewer. Picks 5 to 34 span
    // 30, which gives a step of 3 and ten bars (5-7 up to 32-34); a span of 13 gives a step of 2
    // and seven bars, the last one a single pick.
    const int step = (span + ranges - 1) / ranges;
    std::string html = "<div class=\"hist\">";
    for (int from = p.minPick; from <= p.maxPick; from += step) {
        const int to = std::min(p.maxPick, from + step - 1);
        int count = 0;
        for (int pick = from; pick <= to; ++pick)
            if (pick >= 1 && pick <= static_cast<int>(p.atPick.size()))
                count += p.atPick[static_cast<std::size_t>(pick - 1)];
        // Divided by all the runs, not by those that drafted him, so the bars of a player drafted
        // in half the runs add up to about 50%.
        const double share = static_cast<double>(count) / runs;
        const std::string range =
            from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
        html += "<div title=\"picks " + range + ": " + percent(share) +
                "\"><span class=\"bar\" style=\"height:" + width(share) + "\"></span>" + range +
                "</div>";
    }
    return html + "</div>";
}

// The three teams that drafted him most often. Teams are gathered in number order and the sort is
// stable, so on a tie the lower number comes first, the same rule as MockPlayer::topTeam. With
// counts of 4, 9, 4 and 4 for teams 1 to 4 the rows are 2, 1, 3.
std::string whoTakesHim(const MockPageInput& in, const MockPlayer& p, int runs) {
    std::vector<int> teams;
    for (int t = 1; t < static_cast<int>(p.byTeam.size()); ++t)
        if (p.byTeam[static_cast<std::size_t>(t)] > 0) teams.push_back(t);
    std::stable_sort(teams.begin(), teams.end(), [&](int a, int b) {
        return p.byTeam[static_cast<std::size_t>(a)] > p.byTeam[static_cast<std::size_t>(b)];
    });
    if (teams.size() > 3) teams.resize(3);
    std::string html = "<div class=\"rows\">";
    for (const int t : teams)
        html += barRow(teamName(in, t),
                       static_cast<double>(p.byTeam[static_cast<std::size_t>(t)]) / runs);
    return html + "</div>";
}

}  // namespace

// Works byte by byte in a single pass, so the ampersand of an entity just written is not escaped
// again. Bytes of multibyte UTF-8 characters are all 0x80 or above and pass through unchanged.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string mockPage(const MockPageInput& in) {
    const MockResult& result = *in.result;
    // A divisor only, kept at 1 or more so that an empty result does not divide by zero; the
    // heading prints the real count.
    const int runs = std::max(result.runs, 1);
    const std::string league = htmlEscaped(cp437ToUtf8(in.league));
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'\">\n<title>Mock drafts of " +
        league + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
        std::to_string(result.runs) + " mock drafts of " + league + "</h1>\n";
    html += "<p class=\"settings\">" + std::to_string(result.teams) +
            " teams. Each bar is the share of the runs.</p>\n";

    html += "<h2>Where the top players go</h2>\n";
    for (std::size_t i = 0; i < in.top.size(); ++i) {
        const MockPlayer& p = *in.top[i];
        html += "<section class=\"player\"><div class=\"who\">" + std::to_string(i + 1) + ". " +
                nameOf(p) + " " + positionOf(p) + "<small>";
        if (p.drafted > 0)
            html += "mean pick " + oneDecimal(p.meanPick()) + " (" + std::to_string(p.minPick) +
                    " to " + std::to_string(p.maxPick) + "), drafted in " +
                    percent(static_cast<double>(p.drafted) / runs) + " of the runs";
        else
            html += "never drafted";
        html += "</small></div>" + whereHeGoes(p, runs) + whoTakesHim(in, p, runs) + "</section>\n";
    }

    if (in.focusTeam > 0) {
        html += "<h2>At the picks of " + teamName(in, in.focusTeam) + "</h2>\n";
        html +=
            "<p class=\"settings\">At each of its picks: the players most often still there "
            "among the best left (the twelve best by mean pick who were there in any run), "
            "and the player it took most often.</p>\n";
        const std::vector<MockPlayer>& players = result.players;
        // Row numbers are sorted rather than the players, because left and taken are indexed by
        // the row in result.players and have to keep matching it.
        std::vector<std::size_t> byMean(players.size());
        std::iota(byMean.begin(), byMean.end(), std::size_t(0));
        std::stable_sort(byMean.begin(), byMean.end(), [&](std::size_t a, std::size_t b) {
            const MockPlayer& x = players[a];
            const MockPlayer& y = players[b];
            // Undrafted players go last. Their mean is reported as 0.0, which would otherwise put
            // them first.
            if ((x.drafted > 0) != (y.drafted > 0)) return x.drafted > 0;
            // Compares the means pickSum / drafted by cross-multiplying, exact and without
            // division. A sum of 30 over 10 runs against 28 over 7 compares 210 with 280, so the
            // mean of 3.0 comes before 4.0. Two undrafted players count as equal and keep their
            // build order.
            return x.drafted > 0 && x.pickSum * y.drafted < y.pickSum * x.drafted;
        });
        for (std::size_t k = 0; k < result.teamPicks.size(); ++k) {
            const MockTeamPick& at = result.teamPicks[k];
            // No run reached this pick, and the averages and shares below divide by at.runs.
            if (at.runs == 0) continue;
            std::vector<std::size_t> best;
            // The cut to twelve by mean pick must come before the sort by how often they were
            // left. Sorted over the whole pool, the list would fill with late players who are
            // still there in nearly every run.
            for (const std::size_t row : byMean) {
                if (at.left[row] > 0) best.push_back(row);
                if (best.size() == 12) break;
            }
            std::stable_sort(best.begin(), best.end(),
                             [&](std::size_t a, std::size_t b) { return at.left[a] > at.left[b]; });
            if (best.size() > 5) best.resize(5);
            // Row 0 is the starting candidate and only a strictly higher count replaces it, so a
            // tie goes to the lowest row.
            std::size_t took = 0;
            for (std::size_t row = 1; row < at.taken.size(); ++row)
                if (at.taken[row] > at.taken[took]) took = row;
            html += "<section class=\"pick\"><div class=\"who\">Pick " + std::to_string(k + 1) +
                    "<small>at pick " + oneDecimal(static_cast<double>(at.pickSum) / at.runs) +
                    " on average</small></div><div class=\"rows\">";
            for (const std::size_t row : best)
                html += barRow(nameOf(players[row]) + " " + positionOf(players[row]),
                               static_cast<double>(at.left[row]) / at.runs);
            // The emptiness test guards the index, as took is 0 even when there are no rows. A
            // count of 0 means nobody was taken, and no row is written.
            if (!at.taken.empty() && at.taken[took] > 0)
                html += barRow("took " + nameOf(players[took]) + " " + positionOf(players[took]),
                               static_cast<double>(at.taken[took]) / at.runs, "bar took");
            html += "</div></section>\n";
        }
    }
    return html + "</body>\n</html>\n";
}

}  // namespace zandrel
