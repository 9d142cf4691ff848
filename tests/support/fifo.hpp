#pragma once
// Tests with a FIFO where a file is expected: the code under test must not wait on it, and a
// test that finds it waiting still ends.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>

namespace dosario::test {

/// @brief Makes a FIFO at `path`; true on success.
inline bool make_fifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

/// @brief Runs `fn` on a thread of its own and gives its result when it ends within `limit`.
/// When it is still running then (blocked on the FIFO at `fifo`), the FIFO is opened and closed
/// for writing, which lets it end, and nothing is given.
template <class Fn>
auto run_beside_fifo(const std::filesystem::path& fifo, Fn fn,
                     std::chrono::milliseconds limit = std::chrono::seconds(10))
    -> std::optional<decltype(fn())> {
    auto done = std::async(std::launch::async, std::move(fn));
    if (done.wait_for(limit) == std::future_status::ready) return done.get();
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    (void)done.get();
    return std::nullopt;
}

}  // namespace dosario::test
