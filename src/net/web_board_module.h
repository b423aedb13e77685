#pragma once
// The web board's HTTP server as a module of its own (zandrel-web.so beside
// the program), loaded by WebBoardServer only when a board is served: the
// library it stands on (cpp-httplib, built with TLS and compression, and
// what those load) would otherwise be loaded and relocated by every command
// of the program, a draft's figures included. The module and the program
// meet in this table of plain functions; nothing thrown crosses it, nor any
// type whose identity a runtime keeps: the program carries its own C++
// runtime, the module uses the shared one.
#include <string>
#include <vector>

#include "net/web_board_server.h"

namespace zandrel {

struct WebBoardModule {
    // A server of those limits, not yet listening; null when it cannot be made.
    void* (*make)(const WebBoardLimits& limits);
    void (*destroy)(void* server);
    // Binds address:port (0: a free port) and serves from a thread of its
    // own: the port, or -1 with the system's error number in *error.
    int (*listen)(void* server, const std::string& address, int port, int* error);
    void (*publish)(void* server, std::string* picks, std::string* board,
                    const std::vector<WebEvent>& events);
    void (*publishEvents)(void* server, const std::vector<WebEvent>& events);
    int (*streamCount)(const void* server);
    void (*stop)(void* server);
};

}  // namespace zandrel

// The one symbol the module exports.
extern "C" const zandrel::WebBoardModule* zandrelWebBoardModule();
