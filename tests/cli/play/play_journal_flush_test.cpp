// zandrel play's journal and what it shows, in the real binary: answers
// already waiting on standard input share a flush of the journal, and yet
// every answer is on disk before anything it did is written to standard
// output (checked call by call in a trace of the program), the bytes shown
// and kept are those of a draft answered a line at a time, and a play killed
// at any point has shown no pick whose answer its journal lacks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/system_call_trace.h"

namespace zandrel {

namespace {

struct Driven {
    std::string out;
    int status = -1;  // exit status, or 128 + the signal
};

// Runs argv in `folder` with standard input and output as pipes. Each time
// output arrives, `more` says what to write next given all output so far
// (nothing yet: an empty string; no more at all: closeInput set). `killAt`:
// SIGKILL once that many bytes are out (0: never).
Driven drive(const std::string& folder, const std::vector<std::string>& argv,
             const std::function<std::string(const std::string&, bool&)>& more,
             std::size_t killAt = 0) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        for (int fd : {in[0], in[1], out[0], out[1], null}) ::close(fd);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::signal(SIGPIPE, SIG_IGN);
    Driven run;
    bool inputOpen = true;
    auto feed = [&] {
        if (!inputOpen) return;
        bool closeInput = false;
        const std::string text = more(run.out, closeInput);
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(in[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (closeInput) {
            ::close(in[1]);
            inputOpen = false;
        }
    };
    feed();
    char block[65536];
    while (true) {
        const ssize_t n = ::read(out[0], block, sizeof block);
        if (n <= 0) break;
        run.out.append(block, static_cast<std::size_t>(n));
        if (killAt != 0 && run.out.size() >= killAt) {
            ::kill(pid, SIGKILL);
            break;
        }
        feed();
    }
    if (inputOpen) ::close(in[1]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Every write to standard output in a trace made while a journal line
// written before it was not yet flushed, and the journal's flushes.
struct FlushOrder {
    int shownUnflushed = 0;
    int journalFlushes = 0;
    int outputWrites = 0;
};

FlushOrder flushOrderOf(const std::string& trace) {
    FlushOrder order;
    std::set<int> journals;  // descriptors of the journal open to append
    std::set<int> unflushed;
    std::istringstream lines(trace);
    static const std::regex call(R"(^\d+\s+(\w+)\((\d+)?(.*)$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, call)) continue;
        const std::string name = m[1];
        if (name == "openat") {
            const std::size_t result = line.rfind("= ");
            if (line.find(".JRN\"") != std::string::npos &&
                line.find("O_APPEND") != std::string::npos && result != std::string::npos &&
                line[result + 2] != '-')
                journals.insert(std::stoi(line.substr(result + 2)));
            continue;
        }
        if (!m[2].matched) continue;
        const int fd = std::stoi(m[2]);
        if (name == "write" && journals.count(fd)) unflushed.insert(fd);
        if ((name == "fsync" || name == "fdatasync") && journals.count(fd)) {
            unflushed.erase(fd);
            ++order.journalFlushes;
        }
        if (name == "close") journals.erase(fd);
        if (name == "write" && fd == 1) {
            ++order.outputWrites;
            if (!unflushed.empty()) ++order.shownUnflushed;
        }
    }
    return order;
}

int answerLines(const std::string& journal) {
    int count = 0;
    std::istringstream in(journal);
    for (std::string line; std::getline(in, line);) count += line.rfind("answer ", 0) == 0;
    return count;
}

class PlayJournalFlush : public ::testing::Test {
  protected:
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 3, 7, 1);
    // Enough output for several of the buffers held while answers wait.
    generated::League bigger = generated::writeLeague(dir.path(), 12, 9, 1, "BIG");

    std::vector<std::string> play(const std::string& out, bool json,
                                  const generated::League* league = nullptr) const {
        const generated::League& g = league != nullptr ? *league : gen;
        std::vector<std::string> w = {
            ZANDREL_BINARY, "play",    g.leaguePath, "--default-profile", g.profilePaths[0],
            "--snake",      "--human", "2",          "--output",          out};
        if (json) {
            w.push_back("--protocol");
            w.push_back("json");
        }
        return w;
    }
    static std::vector<std::string> answers(bool json, int count, bool quit) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            // Some requests that show something without answering between.
            // (long ones: the output outgrows what is held while they wait).
            if (i % 2 == 1) lines.push_back(json ? "{\"best\":{\"count\":40}}\n" : "best 40\n");
            lines.push_back(json ? "{\"follow\":true}\n" : "follow\n");
        }
        if (quit) lines.push_back(json ? "{\"quit\":true}\n" : "quit\n");
        return lines;
    }
    // A prompt is out: the program is waiting for its next line.
    static std::size_t promptsIn(const std::string& out, bool json) {
        std::size_t count = 0;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (json)
                count += line.find("\"event\":\"turn\"") != std::string::npos ||
                         line.find("\"event\":\"players\"") != std::string::npos;
            else
                count += line.size() >= 2 && line.compare(line.size() - 2, 2, "> ") == 0;
        }
        return count;
    }
};

TEST_F(PlayJournalFlush, AnswersWaitingShareAFlushYetEachIsOnDiskBeforeItsEffectsAreShown) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    for (const bool json : {false, true}) {
        const std::vector<std::string> lines = answers(json, 30, true);
        struct Mode {
            const char* what;
            bool allWaiting;
        };
        std::vector<std::string> outputs, journals;
        std::vector<FlushOrder> orders;
        for (const Mode mode : {Mode{"a line at a time", false}, Mode{"all waiting", true}}) {
            SCOPED_TRACE(std::string(json ? "json, " : "text, ") + mode.what);
            const std::string out =
                dir.file(std::string("out_") + (json ? "j" : "t") + (mode.allWaiting ? "w" : "l"));
            const std::string trace = out + ".trace";
            std::vector<std::string> argv = {
                "strace", "-f", "-o", trace, "-e", "trace=openat,write,fsync,fdatasync,close"};
            for (const std::string& w : play(out, json, &bigger)) argv.push_back(w);
            std::size_t sent = 0;
            const Driven run = drive(dir.path(), argv, [&](const std::string& shown, bool& close) {
                std::string text;
                if (mode.allWaiting) {
                    for (const std::string& l : lines) text += l;
                    sent = lines.size();
                } else if (sent < lines.size() && promptsIn(shown, json) > sent) {
                    text = lines[sent++];
                }
                close = sent == lines.size();
                return text;
            });
            EXPECT_EQ(run.status, 3);  // quit, to be resumed
            const FlushOrder order = flushOrderOf(readWholeFile(trace));
            EXPECT_EQ(order.shownUnflushed, 0);
            const std::string journal = readWholeFile(out + "/BIG.JRN");
            EXPECT_EQ(answerLines(journal), 30);
            // The paths the output names, which differ only by the folder.
            std::string shown = run.out;
            for (std::size_t at; (at = shown.find(out)) != std::string::npos;)
                shown.replace(at, out.size(), "OUT");
            outputs.push_back(shown);
            journals.push_back(journal);
            orders.push_back(order);
        }
        // The same bytes, only fewer flushes.
        EXPECT_TRUE(outputs[0] == outputs[1]);
        EXPECT_TRUE(journals[0] == journals[1]);
        EXPECT_GE(orders[0].journalFlushes, 31);  // each answer and the quit
        EXPECT_GE(orders[1].outputWrites, 2);     // shown more than once at the end
        EXPECT_LE(orders[1].journalFlushes, orders[1].outputWrites + 1);
        EXPECT_LT(orders[1].journalFlushes, 15);
    }
}

TEST_F(PlayJournalFlush, AKilledPlayHasShownNoPickWhoseAnswerItsJournalLacks) {
    // The whole draft's output once, then kills at points spread over it.
    std::string all;
    for (const std::string& l : answers(true, 45, false)) all += l;
    auto everything = [&](const std::string&, bool& close) {
        close = true;
        return all;
    };
    const Driven whole = drive(dir.path(), play(dir.file("whole"), true, &bigger), everything);
    ASSERT_EQ(whole.status, 0);
    int killedMidWay = 0;
    for (int k = 1; k <= 8; ++k) {
        const std::size_t at = whole.out.size() * static_cast<std::size_t>(k) / 9;
        SCOPED_TRACE("killed after " + std::to_string(at) + " bytes");
        const std::string out = dir.file("killed" + std::to_string(k));
        const Driven run = drive(dir.path(), play(out, true, &bigger), everything, at);
        ASSERT_EQ(run.status, 128 + SIGKILL);
        int shown = 0;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            if (lines.eof()) break;  // a line cut short is not shown whole
            const nlohmann::json event = nlohmann::json::parse(line);
            shown += event["event"] == "pick" && event["owner"] == "human";
        }
        EXPECT_GT(shown, 0);
        if (!fileExists(out + "/BIG.JRN")) {
            // Killed after the draft's commit removed its journal: every
            // answer is in the files committed.
            EXPECT_EQ(readWholeFile(out + "/PICKS.CSV"),
                      readWholeFile(dir.file("whole/PICKS.CSV")));
            continue;
        }
        const int kept = answerLines(readWholeFile(out + "/BIG.JRN"));
        EXPECT_LE(shown, kept);
        ++killedMidWay;
    }
    EXPECT_GE(killedMidWay, 4);
}

}  // namespace

}  // namespace zandrel
