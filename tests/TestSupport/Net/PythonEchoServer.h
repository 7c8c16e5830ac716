#pragma once
// A WebSocket echo server written by others: Debian's python3-websockets, started on 127.0.0.1 with a port
// of the system's choosing and stopped with the test.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

extern char** environ;

namespace TestSupport::Net {

class PythonEchoServer {
public:
    static constexpr const char* Python = "/usr/bin/python3";

    PythonEchoServer() {
        static const char* script = R"(
import asyncio, sys
import websockets
async def echo(ws, path=None):
    async for message in ws:
        await ws.send(message)
async def main():
    async with websockets.serve(echo, "127.0.0.1", 0, max_size=2**21) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await asyncio.Future()
asyncio.run(main())
)";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(Python), const_cast<char*>("-c"), const_cast<char*>(script), nullptr};
        if (posix_spawn(&pid, Python, &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The first line is the port; a server that fails to start closes the pipe instead.
        std::FILE* f = ::fdopen(out[0], "r");
        char line[32] = {};
        if (f && std::fgets(line, sizeof line, f)) port = static_cast<std::uint16_t>(std::atoi(line));
        if (f) std::fclose(f);
    }
    ~PythonEchoServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    PythonEchoServer(const PythonEchoServer&) = delete;
    PythonEchoServer& operator=(const PythonEchoServer&) = delete;

    bool Running() const { return pid > 0 && port != 0; }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    pid_t pid = -1;
    std::uint16_t port = 0;
};

} // namespace TestSupport::Net
