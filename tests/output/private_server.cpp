/*
 * Runs a PulseAudio daemon private to the test process. The constructor writes a private folder,
 * an owner-only runtime folder and a startup script that serves a socket inside the folder and
 * plays into a null sink, then points PULSE_SERVER at that socket. Start spawns the daemon with an
 * environment confined to the folder and waits for it to answer; Kill stops and reaps it, so the
 * pair may be repeated. The destructor kills the daemon and deletes the folder.
 */
#include "private_server.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "output/server_stream.h"

PrivateServer::PrivateServer()
{
    // The process id in the name keeps concurrent test processes out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("hushmere-server-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    std::ofstream(folder / "server.pa") << "load-module module-native-protocol-unix socket=" << Socket()
                                        << " auth-anonymous=1\n"
                                        << "load-module module-null-sink sink_name=null\n"
                                        << "set-default-sink null\n";
    // Overwriting the variable sends every client to this socket, even before Start.
    setenv("PULSE_SERVER", ("unix:" + Socket()).c_str(), 1);
}

PrivateServer::~PrivateServer()
{
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool PrivateServer::Installed()
{
    return std::system("command -v pulseaudio >/dev/null 2>&1") == 0;
}

bool PrivateServer::Start()
{
    const std::string home = "HOME=" + folder.string(), runtime = "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
                      config = "XDG_CONFIG_HOME=" + folder.string(), script = (folder / "server.pa").string();
    // -n skips the default script, so only server.pa loads; an exit idle time of -1 keeps the
    // daemon up with no clients.
    std::vector<std::string> args = {"pulseaudio", "-n", "--daemonize=no", "--system=no", "--use-pid-file=no",
                                     "--exit-idle-time=-1", "--disallow-exit", "-F", script};
    // Only these variables, so the daemon does not reach the desktop's own home or runtime
    // folders.
    std::vector<std::string> env = {home, runtime, config, "PATH=/usr/bin:/bin"};
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid, "pulseaudio", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid = 0;
        return false;
    }
    // Up to 100 tries 50 ms apart, about 5 s; pactl follows PULSE_SERVER to this daemon. On
    // timeout pid stays set, so Kill still reaps it.
    for (int i = 0; i < 100; ++i) {
        if (std::system("pactl info >/dev/null 2>&1") == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void PrivateServer::Kill()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // Zeroing pid makes a second Kill, such as the destructor's, do nothing.
        pid = 0;
    }
}

std::uint64_t RenderedOver(std::chrono::milliseconds span)
{
    const std::uint64_t before = ServerFramesRendered();
    std::this_thread::sleep_for(span);
    return ServerFramesRendered() - before;
}
