#pragma once
// Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe:
// JSON messages ending in NUL on descriptors 3 and 4), for tests of the
// pages the program serves: a page is opened, expressions are evaluated in
// it while it runs, a screenshot is taken. A fresh profile folder each time,
// no network beyond the page's own, the sandbox left on unless run as root.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace zandrel {

class HeadlessBrowser {
  public:
    // Starts Chromium showing `url` in a window of that size. Throws
    // std::runtime_error when it cannot.
    HeadlessBrowser(const std::string& url, int width = 1280, int height = 800);
    ~HeadlessBrowser();  // ends the browser and removes its profile
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // The value of a JavaScript expression in the page, as JSON text
    // ("\"text\"", "3", "null"); nullopt when it threw or the browser did
    // not answer in time.
    std::optional<std::string> evaluate(const std::string& expression,
                                        std::chrono::milliseconds wait = std::chrono::seconds(10));
    // Evaluates `expression` until it gives `expected` (JSON text) or the
    // time is up; the last value seen.
    std::string waitFor(const std::string& expression, const std::string& expected,
                        std::chrono::milliseconds wait);
    // A PNG of the page as shown.
    bool screenshot(const std::string& path);
    // Opens another address in the same page.
    void navigate(const std::string& url);

  private:
    std::optional<std::string> call(const std::string& method, const std::string& params,
                                    bool inPage, std::chrono::milliseconds wait);
    pid_t pid_ = -1;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::string profile_;
    std::string session_;
    std::string buffer_;
    int nextId_ = 1;
};

}  // namespace zandrel
