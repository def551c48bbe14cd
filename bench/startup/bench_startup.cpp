// Start-up time: from the start of the process to its main window mapped and painted on the
// X server, Kestrova against a bare Qt window with a menu bar, started in turns; medians.
// The programs are timed by the probe plugin (FirstPaintProbe.cpp), which prints the moment
// of the first paint on the system-wide monotonic clock.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../BenchUtil.h"

extern char **environ;

namespace {

using BenchUtil::Median;

constexpr int kWarmUps = 2;
constexpr int kRounds = 31;
constexpr int kTimeoutMs = 30'000;

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The inherited environment with the X platform and the probe put in.
std::vector<std::string> ProbeEnvironment()
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("QT_PLUGIN_PATH=", 0) != 0
            && entry.rfind("QT_QPA_GENERIC_PLUGINS=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("QT_PLUGIN_PATH=" PROBE_PLUGIN_PATH);
    env.push_back("QT_QPA_GENERIC_PLUGINS=firstpaintprobe");
    return env;
}

// Seconds from just before the program is started to its first painted window, and the
// class of that window; nothing when it failed or took too long.
std::optional<std::pair<double, std::string>> TimeStart(const std::string &program, const std::vector<std::string> &env)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv {const_cast<char *>(program.c_str()), nullptr};
    std::vector<char *> envp;
    for (const std::string &entry : env)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }

    std::string output;
    const long long deadline = start + kTimeoutMs * 1'000'000LL;
    for (;;) {
        const int left = int((deadline - MonotonicNs()) / 1'000'000);
        pollfd p {out[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, left) <= 0)
            break;
        char chunk[512];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(chunk, std::size_t(n));
    }
    close(out[0]);
    kill(pid, SIGKILL); // the probe ends the program itself; this is for one that hangs
    waitpid(pid, nullptr, 0);

    const std::size_t at = output.find("painted ");
    long long painted = 0;
    char window[128] = {};
    if (at == std::string::npos || std::sscanf(output.c_str() + at, "painted %lld %127s", &painted, window) != 2) {
        std::fprintf(stderr, "%s: no painted window reported\n", program.c_str());
        return std::nullopt;
    }
    return std::make_pair((painted - start) / 1e9, std::string(window));
}

} // namespace

int main()
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench-startup needs an X server (DISPLAY); scripts/run-benchmarks starts one\n");
        return 1;
    }
    // Both programs run from a fresh folder: Kestrova reads its settings file next to itself.
    namespace fs = std::filesystem;
    char folderTemplate[] = "/tmp/bench-startup-XXXXXX";
    if (!mkdtemp(folderTemplate))
        return 1;
    const fs::path folder = folderTemplate;
    const std::string ours = (folder / "kestrova").string();
    const std::string reference = (folder / "startup-reference").string();
    fs::copy_file(KESTROVA_PROGRAM, ours);
    fs::copy_file(REFERENCE_PROGRAM, reference);
    const std::vector<std::string> env = ProbeEnvironment();

    struct Side {
        const std::string &program;
        const char *window;
        std::vector<double> seconds;
    };
    Side sides[2] = {{ours, "TMainForm", {}}, {reference, "QMainWindow", {}}};
    bool ok = true;
    for (int round = 0; round < kWarmUps + kRounds && ok; ++round) {
        // Each round the other one goes first, so that neither always starts on a warmer machine.
        for (int i = 0; i < 2 && ok; ++i) {
            Side &side = sides[(round + i) % 2];
            const auto run = TimeStart(side.program, env);
            if (!run || run->second != side.window) {
                if (run)
                    std::fprintf(stderr, "%s: first painted window is a %s, not the %s\n", side.program.c_str(),
                                 run->second.c_str(), side.window);
                ok = false;
            } else if (round >= kWarmUps) {
                side.seconds.push_back(run->first);
            }
        }
    }
    fs::remove_all(folder);
    if (!ok)
        return 1;

    // The ratio of each round's two runs, which started moments apart: the machine's load
    // changes over the run and would move a ratio of the two medians.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < sides[0].seconds.size(); ++i)
        ratios.push_back(sides[0].seconds[i] / sides[1].seconds[i]);
    std::printf("%d rounds in turns after %d warm-ups, medians\n", kRounds, kWarmUps);
    std::printf("Kestrova to its main window painted: %.1f ms; bare window with a menu bar: %.1f ms\n",
                Median(sides[0].seconds) * 1e3, Median(sides[1].seconds) * 1e3);
    std::printf("startup: ratio %.2f (ours over reference, process start to the main window mapped and painted, "
                "over a bare Qt window with a menu bar; median of the rounds' ratios)\n",
                Median(ratios));
    return 0;
}
