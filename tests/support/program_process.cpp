#include "support/program_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "support/temp_dir.hpp"

namespace dosario::test {

std::vector<std::string> sanitizer_environment() {
    std::vector<std::string> entries;
    // A sanitizer build reads its settings (suppressions, exit codes) from these. The leak
    // checker's list of the suppressions it used is no output of the program: it is left out,
    // so that tests can check what the program wrote last.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (const char* v = std::getenv(name)) {
            std::string entry = std::string(name) + "=" + v;
            if (std::string_view(name) == "LSAN_OPTIONS") entry += ":print_suppressions=0";
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

ProgramProcess::ProgramProcess(const std::vector<std::string>& env, std::filesystem::path output)
    : ProgramProcess({DOSARIO_BINARY_DIR "/dosario"}, env, std::move(output)) {}

ProgramProcess::ProgramProcess(std::vector<std::string> command,
                               const std::vector<std::string>& env, std::filesystem::path output)
    : output_(std::move(output)) {
    std::vector<std::string> entries = {"PATH=/usr/bin:/bin"};
    const auto sanitizers = sanitizer_environment();
    entries.insert(entries.end(), sanitizers.begin(), sanitizers.end());
    // A variable the caller names replaces the one set above: the child would read the first.
    for (const std::string& entry : env) {
        const std::string_view name = std::string_view(entry).substr(0, entry.find('=') + 1);
        const auto same = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
            return !name.empty() && std::string_view(e).starts_with(name);
        });
        if (same != entries.end()) {
            *same = entry;
        } else {
            entries.push_back(entry);
        }
    }
    // Everything the child needs is built before fork(): only async-signal-safe calls follow.
    std::vector<char*> envp;
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = output_.string();

    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
        const int null_in = ::open("/dev/null", O_RDONLY);
        if (fd < 0 || null_in < 0) ::_exit(126);
        ::dup2(null_in, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

ProgramProcess::~ProgramProcess() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
    }
}

std::optional<int> ProgramProcess::wait(std::chrono::milliseconds limit) {
    if (status_ || pid_ <= 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int raw = 0;
        const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
        if (r == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return status_;
        }
        if (r < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ProgramProcess::signal(int signal) {
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

std::string ProgramProcess::output() const {
    return read_file(output_);
}

}  // namespace dosario::test
