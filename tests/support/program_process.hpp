#pragma once
// ProgramProcess: the built program started as a child process, for end-to-end tests.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dosario::test {

/// @brief The sanitizers' settings of the test's own environment (suppressions, exit codes), as
/// `NAME=value` entries for a child program started with a clean environment. The leak checker's
/// list of the suppressions it used is turned off: it is no output of the program.
[[nodiscard]] std::vector<std::string> sanitizer_environment();

/// @brief A program running with a clean environment plus `env` (and the sanitizers' settings of
/// the test's own environment), standard output and error both written to `output`: the built
/// `dosario`, or `command`. Sent SIGTERM should the test's process end first; killed if still
/// running when destroyed.
class ProgramProcess {
  public:
    ProgramProcess(const std::vector<std::string>& env, std::filesystem::path output);
    /// `command`: the program's path, then its arguments.
    ProgramProcess(std::vector<std::string> command, const std::vector<std::string>& env,
                   std::filesystem::path output);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    /// Waits for the end: the exit status (128 + the signal when killed by one), or nothing when
    /// it still runs after `limit`.
    [[nodiscard]] std::optional<int> wait(std::chrono::milliseconds limit);
    /// Sends `signal` to the program while it runs.
    void signal(int signal);
    /// What the program has written so far.
    [[nodiscard]] std::string output() const;

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path output_;
};

}  // namespace dosario::test
