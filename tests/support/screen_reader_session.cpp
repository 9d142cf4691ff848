#include "support/screen_reader_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace dosario::test {

namespace fs = std::filesystem;

ScreenReaderSession::ScreenReaderSession() {
    std::string python = "/usr/bin/python3";
    std::string script = DOSARIO_SOURCE_DIR "/tests/support/tools/screen_reader_session.py";
    std::string folder = dir_.path().string();
    char* argv[] = {python.data(), script.data(), folder.data(), nullptr};
    const std::string out = (dir_ / "output").string();
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int null_in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0 || null_in < 0) ::_exit(126);
        ::dup2(null_in, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
}

ScreenReaderSession::~ScreenReaderSession() {
    if (pid_ <= 0) return;
    // The helper ends what it started on SIGTERM.
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;
        if (pid_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<std::string> ScreenReaderSession::wait_ready(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (read_file(dir_ / "output").find("ready\n") != std::string::npos) break;
        const bool ended = pid_ <= 0 || ::waitpid(pid_, nullptr, WNOHANG) != 0;
        if (ended) pid_ = -1;
        if (ended || std::chrono::steady_clock::now() >= deadline) {
            return std::string(ended ? "the screen reader session ended: "
                                     : "the screen reader session did not start in time: ") +
                   log();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    environment_ = {"QT_QPA_PLATFORM=xcb", "QT_QUICK_BACKEND=software",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
    std::istringstream lines(read_file(dir_ / "environment"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) environment_.push_back(line);
    }
    return std::nullopt;
}

std::vector<std::string> ScreenReaderSession::environment() const {
    return environment_;
}

std::map<std::string, int> ScreenReaderSession::events() const {
    std::map<std::string, int> counts;
    if (!fs::exists(dir_ / "events")) return counts;
    std::istringstream lines(read_file(dir_ / "events"));
    for (std::string line; std::getline(lines, line);) {
        // "<application> <count>"; the name may hold spaces.
        const auto space = line.rfind(' ');
        if (space == std::string::npos) continue;
        counts[line.substr(0, space)] = std::atoi(line.c_str() + space + 1);
    }
    return counts;
}

std::string ScreenReaderSession::log() const {
    std::string text = read_file(dir_ / "output");
    if (fs::exists(dir_ / "session.log")) text += read_file(dir_ / "session.log");
    return text;
}

}  // namespace dosario::test
