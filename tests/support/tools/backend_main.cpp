// dosario_backend: the local backend with sample data, for `make run`.
//   dosario_backend [--port N] [--port-file PATH]
// Listens on 127.0.0.1 (a free port unless --port is given, falling back to a free one when it
// is taken), writes the port to PATH when asked, and serves until SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/backend.hpp"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void on_signal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string port_file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--port-file" && i + 1 < argc) {
            port_file = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--port-file PATH]\n", argv[0]);
            return 2;
        }
    }
    dosario::test::Backend backend;
    backend.load_sample_data();
    if (!(port != 0 && backend.start(port)) && !backend.start(0)) {
        std::fprintf(stderr, "dosario_backend: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (!port_file.empty()) {
        const std::string tmp = port_file + ".tmp";
        std::ofstream(tmp) << backend.port() << "\n";
        std::rename(tmp.c_str(), port_file.c_str());
    }
    std::printf(
        "dosario_backend: listening on %s (pharmacy %s; sample users lucia, tomas, "
        "ines, joaquin, test with password \"demo\")\n",
        backend.url().c_str(), backend.pharmacy_id().to_string().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    while (!g_stop) pause();
    backend.stop();
    return 0;
}
