/*
 * Starts Chromium with a pair of pipes and steers one page by exchanging JSON messages over them.
 * The constructor spawns the browser, finds the page's target and attaches to it, which yields the
 * session_ that later page calls carry. The other methods go through call(), which sends one
 * request and reads until the reply with the same id arrives. Bytes read beyond that reply stay in
 * buffer_ for the next call, so calls must run one after another.
 */
#include "support/headless_browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace zandrel {

namespace {

using Json = nlohmann::json;

// Base64 of a screenshot, decoded.
std::string fromBase64(const std::string& text) {
    // Each character adds six bits to value, and bits tells how far to shift for the next whole
    // byte, negative while there are too few. For "TW", 19 and 22 give 1238 with bits at 4, and
    // 1238 >> 4 is 77, the letter M. Padding and line breaks fall to the last branch and are
    // skipped.
    std::string out;
    int value = 0;
    int bits = -8;
    for (const unsigned char c : text) {
        int d;
        if (c >= 'A' && c <= 'Z')
            d = c - 'A';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            d = c - '0' + 52;
        else if (c == '+')
            d = 62;
        else if (c == '/')
            d = 63;
        else
            continue;
        value = (value << 6) | d;
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

}  // namespace

HeadlessBrowser::HeadlessBrowser(const std::string& url, int width, int height) {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // literal.
    char folder[] = "/tmp/zandrel-chromium-XXXXXX";
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("no profile folder");
    profile_ = folder;
    int in[2];   // to the browser: its descriptor 3
    int out[2];  // from it: its descriptor 4
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    std::vector<std::string> words = {
        "/usr/bin/chromium",
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        "--remote-debugging-pipe",
        "--user-data-dir=" + profile_,
        "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
    // Chromium refuses to start as root with its sandbox on.
    if (::geteuid() == 0) words.push_back("--no-sandbox");
    words.push_back(url);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on 3 and 4 lose the close-on-exec flag, so they survive into the browser
    // while the original pipe ends do not.
    posix_spawn_file_actions_adddup2(&actions, in[0], 3);
    posix_spawn_file_actions_adddup2(&actions, out[1], 4);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // With the parent's copies of the browser's ends closed, a read here returns 0 once the
    // browser has gone, and call() gives up instead of waiting out its time.
    toBrowser_ = in[1];
    fromBrowser_ = out[0];
    if (spawned != 0) throw std::runtime_error("chromium does not start");
    // The page's target, attached in flat mode: its calls carry the session.
    const auto targets = call("Target.getTargets", "{}", false, std::chrono::seconds(30));
    if (!targets) throw std::runtime_error("chromium does not answer");
    std::string target;
    const Json found = Json::parse(*targets);
    for (const Json& t : found["targetInfos"])
        if (t["type"] == "page") target = t["targetId"];
    if (target.empty()) throw std::runtime_error("chromium shows no page");
    const auto attached =
        call("Target.attachToTarget", Json{{"targetId", target}, {"flatten", true}}.dump(), false,
             std::chrono::seconds(10));
    if (!attached) throw std::runtime_error("chromium does not attach to its page");
    session_ = Json::parse(*attached)["sessionId"];
    // The page's own size exactly, whatever the window's frame takes.
    call("Emulation.setDeviceMetricsOverride",
         Json{{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}}
             .dump(),
         true, std::chrono::seconds(10));
}

HeadlessBrowser::~HeadlessBrowser() {
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // Fifty checks 20 ms apart give the browser about one second to end by itself. If one of
        // them reaps it, the waitpid below returns -1 rather than 0, and SIGKILL is not sent to a
        // pid that is no longer ours.
        for (int i = 0; i < 50 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(20000);
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    // The folder goes last, since a running browser would still be writing to it. The error code
    // keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
}

std::optional<std::string> HeadlessBrowser::call(const std::string& method,
                                                 const std::string& params, bool inPage,
                                                 std::chrono::milliseconds wait) {
    const int id = nextId_++;
    Json message{{"id", id}, {"method", method}, {"params", Json::parse(params)}};
    if (inPage) message["sessionId"] = session_;
    std::string text = message.dump();
    // NUL ends a message on this pipe. dump() escapes control characters inside strings, so no
    // other NUL byte can appear in the text.
    text.push_back('\0');
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = ::write(toBrowser_, text.data() + sent, text.size() - sent);
        if (n <= 0) return std::nullopt;
        sent += static_cast<std::size_t>(n);
    }
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        std::size_t nul;
        // One read may bring several messages or only part of one, so whole messages are taken out
        // first and a remainder waits for more bytes.
        while ((nul = buffer_.find('\0')) != std::string::npos) {
            const std::string one = buffer_.substr(0, nul);
            buffer_.erase(0, nul + 1);
            const Json reply = Json::parse(one, nullptr, false);
            // Events carry no id, and a late answer to a call that timed out carries an older one;
            // both are dropped here.
            if (reply.is_discarded() || !reply.contains("id") || reply["id"] != id) continue;
            if (reply.contains("error")) return std::nullopt;
            return reply["result"].dump();
        }
        pollfd p{fromBrowser_, POLLIN, 0};
        // Polling in slices of 100 ms brings the loop back to its deadline check even when the
        // browser is silent.
        if (::poll(&p, 1, 100) <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::read(fromBrowser_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessBrowser::evaluate(const std::string& expression,
                                                     std::chrono::milliseconds wait) {
    const auto result =
        call("Runtime.evaluate", Json{{"expression", expression}, {"returnByValue", true}}.dump(),
             true, wait);
    if (!result) return std::nullopt;
    const Json r = Json::parse(*result);
    if (r.contains("exceptionDetails")) return std::nullopt;
    const Json& value = r["result"];
    // An expression giving undefined has no value member and is reported as null, the same text as
    // a real null.
    return value.contains("value") ? value["value"].dump() : std::string("null");
}

std::string HeadlessBrowser::waitFor(const std::string& expression, const std::string& expected,
                                     std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    std::string last;
    while (std::chrono::steady_clock::now() < end) {
        // A failed evaluation, as while a page is still loading, leaves last unchanged and is
        // tried again. The comparison is on JSON text, so a string must be expected with its
        // quotes: "\"done\"", not "done". A final evaluation may run up to two seconds past the
        // limit.
        if (const auto value = evaluate(expression, std::chrono::seconds(2))) {
            last = *value;
            if (last == expected) return last;
        }
        ::usleep(50000);
    }
    return last;
}

bool HeadlessBrowser::screenshot(const std::string& path) {
    const auto result =
        call("Page.captureScreenshot", "{\"format\":\"png\"}", true, std::chrono::seconds(20));
    if (!result) return false;
    std::ofstream file(path, std::ios::binary);
    file << fromBase64(Json::parse(*result)["data"].get<std::string>());
    return static_cast<bool>(file);
}

void HeadlessBrowser::navigate(const std::string& url) {
    // The reply is dropped and no load event is awaited, so a test should follow with waitFor() on
    // something the new page shows.
    call("Page.navigate", Json{{"url", url}}.dump(), true, std::chrono::seconds(10));
}

}  // namespace zandrel
