#pragma once
// A disk that fills, for tests: writes past a size fail as they would there.

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace dosario::test {

/// @brief Files of this process can grow to `bytes` only while it lives (RLIMIT_FSIZE): a write
/// past that fails with EFBIG after writing what fits, as on a disk that fills.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
        ignored_ = std::signal(SIGXFSZ, SIG_IGN);  // else the process ends at the limit
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &before_), 0);
        std::signal(SIGXFSZ, ignored_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*ignored_)(int) = SIG_DFL;
};

}  // namespace dosario::test
