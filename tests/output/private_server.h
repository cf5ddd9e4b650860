#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/types.h>

// A PulseAudio daemon of the test's own, in a private folder, with a null
// sink that consumes sound in real time. It can be killed and started again
// on the same socket, as a desktop's server is after a crash. Made, it
// points PULSE_SERVER at that socket, whether the daemon runs or not.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    static bool Installed();

    // True once the daemon takes connections.
    bool Start();
    void Kill();

    // The test's private folder, removed with the server.
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::string Socket() const { return (folder / "native").string(); }

    std::filesystem::path folder;
    pid_t pid = 0;
};

// Waits up to `limit` for `condition`, looking every 20 ms.
template <typename Condition>
bool Within(std::chrono::milliseconds limit, Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Frames the stream rendered for the server over `span`.
std::uint64_t RenderedOver(std::chrono::milliseconds span);
