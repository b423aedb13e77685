/*
 * Forwards each call on the web board's server to a shared library that is loaded when the first
 * server is constructed. The constructor fetches the library's function table and has it make a
 * server; the other methods pass that opaque pointer back through the table, and the destructor
 * gives it up for destruction. Failures come back as null or a non-positive port and are turned
 * into WebBoardError on this side. Two free functions read an address from text and write one as a
 * URL.
 */
#include "net/web_board_server.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "net/web_board_module.h"

namespace zandrel {

namespace {

// zandrel-web.so beside the running program, loaded once; its table, or
// WebBoardError saying why there is none.
const WebBoardModule& webModule() {
    static const WebBoardModule* loaded = nullptr;
    static std::string failure;
    // The initialiser records a failure instead of throwing it: a static whose initialiser throws
    // is tried again on the next call, whereas this way the load is attempted once and later calls
    // report the same reason.
    static const bool tried = [] {
        std::error_code ignored;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", ignored);
        const std::string path = (program.parent_path() / "zandrel-web.so").string();
        // RTLD_NOW makes an unresolved function fail here, with a message, and not at its first
        // use. The handle is never closed, since the table's functions must stay mapped.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = ::dlerror();
            failure = "The web board's server cannot be loaded: " + std::string(why ? why : path);
            return true;
        }
        using Entry = const WebBoardModule* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "zandrelWebBoardModule"));
        if (entry == nullptr) {
            failure = "The web board's server cannot be loaded: " + path + " is not its module";
            return true;
        }
        loaded = entry();
        return true;
    }();
    (void)tried;
    if (loaded == nullptr) throw WebBoardError(failure);
    return *loaded;
}

}  // namespace

class WebBoardServer::Impl {
  public:
    const WebBoardModule& module;
    void* server;
    int port = 0;
};

WebBoardServer::WebBoardServer(WebBoardLimits limits) {
    const WebBoardModule& module = webModule();
    void* server = module.make(limits);
    if (server == nullptr) throw WebBoardError("The web board's server cannot be made");
    impl_ = std::make_unique<Impl>(Impl{module, server});
}

WebBoardServer::~WebBoardServer() { impl_->module.destroy(impl_->server); }

void WebBoardServer::listen(const std::string& address, int port) {
    int error = 0;
    const int bound = impl_->module.listen(impl_->server, address, port, &error);
    if (bound <= 0)
        throw WebBoardError("Cannot listen on " +
                            (port == 0 ? address : webAddressUrl(address, port)) + " : " +
                            std::strerror(error));
    impl_->port = bound;
}

int WebBoardServer::port() const { return impl_->port; }

void WebBoardServer::publish(std::string picks, std::string board,
                             const std::vector<WebEvent>& events) {
    // The module gets pointers to this call's own copies, so the caller's strings are untouched
    // whatever it does with them.
    impl_->module.publish(impl_->server, &picks, &board, events);
}

void WebBoardServer::publishEvents(const std::vector<WebEvent>& events) {
    impl_->module.publishEvents(impl_->server, events);
}

int WebBoardServer::streamCount() const { return impl_->module.streamCount(impl_->server); }

void WebBoardServer::stop() { impl_->module.stop(impl_->server); }

WebAddress parseWebAddress(const std::string& text) {
    WebAddress address;
    std::string port = text;
    // "[::1]:8080" has its "]:" at index 4, giving the host "::1" and the port "8080". Without
    // brackets, "::1:8080" splits at the last colon and is refused because its host still holds
    // one.
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find("]:");
        if (close == std::string::npos) throw std::invalid_argument("an address is [ADDR]:PORT");
        address.host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        address.host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (address.host.empty() || address.host.find(':') != std::string::npos)
            throw std::invalid_argument("an address is ADDR:PORT, or [ADDR]:PORT for IPv6");
    }
    // Five digits at most keep std::stoi within range: the largest value it can meet is 99999,
    // which the next check refuses.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw std::invalid_argument("the port must be a whole number 1..65535");
    address.port = std::stoi(port);
    if (address.port > 65535)
        throw std::invalid_argument("the port must be a whole number 1..65535");
    // Where char is signed, bytes above 127 are negative and caught by the first test; where it is
    // unsigned, the second catches them.
    for (const char c : address.host)
        if (c <= ' ' || c >= 127)
            throw std::invalid_argument("the address holds a character that no address has");
    return address;
}

std::string webAddressUrl(const std::string& host, int port) {
    const bool six = host.find(':') != std::string::npos;
    return "http://" + (six ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

}  // namespace zandrel
