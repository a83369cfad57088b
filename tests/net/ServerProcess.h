#pragma once
// The loopback server in a child process, for benchmarks: its buffers and threads never count
// as the measured program's memory or frame time. Start it before any thread of the benchmark.

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/net/LoopbackServer.h"

namespace rq::test {

// The loopback server runs in a child process, so its buffers never count as the game's memory.
class ServerProcess {
public:
    ServerProcess() {
        int portPipe[2], lifePipe[2];
        if (pipe(portPipe) != 0 || pipe(lifePipe) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(portPipe[0]);
            close(lifePipe[1]);
            {
                test::LoopbackServer server;
                int port = server.port();
                if (write(portPipe[1], &port, sizeof port) != sizeof port) _exit(1);
                char c;
                while (read(lifePipe[0], &c, 1) > 0) {
                }  // until the benchmark ends and its end of the pipe closes
            }
            _exit(0);
        }
        close(portPipe[1]);
        close(lifePipe[0]);
        life_ = lifePipe[1];
        if (read(portPipe[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
        close(portPipe[0]);
    }
    ~ServerProcess() {
        if (life_ >= 0) close(life_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    int life_ = -1;
    int port_ = 0;
};

}  // namespace rq::test
