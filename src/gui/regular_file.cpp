#include "gui/regular_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dosario::gui {

namespace {

/// Closes a file descriptor at scope end.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

Result<void> check_regular(const std::filesystem::path& path, const struct stat& st) {
    if (S_ISREG(st.st_mode)) return success();
    const char* kind = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "a special file";
    return Error{path.string() + " is " + kind + ", not a regular file"};
}

}  // namespace

Result<std::string> read_regular_file(const std::filesystem::path& path, std::size_t limit) {
    // The type is checked before opening, so that no device is ever opened, and again on the
    // opened file, which may have been replaced in between. Opening without blocking keeps a
    // FIFO that appears in between from holding the open until a writer comes.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return Error{"cannot read " + path.string() + ": " + std::strerror(errno)};
    }
    if (auto regular = check_regular(path, st); !regular) return regular.error();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Error{"cannot read " + path.string() + ": " + std::strerror(errno)};
    const FdCloser closer{fd};
    if (::fstat(fd, &st) != 0) {
        return Error{"cannot read " + path.string() + ": " + std::strerror(errno)};
    }
    if (auto regular = check_regular(path, st); !regular) return regular.error();

    // Read straight into the result, sized from the file's length (one byte more shows a file
    // that grew past it), so that the bytes (a key, say) leave no copies in other buffers.
    const auto expected = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    std::string bytes(std::min(expected, limit) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > limit) {
                return Error{path.string() + " holds more than " + std::to_string(limit) +
                             " bytes"};
            }
            bytes.resize(std::min(size * 2, limit + 1));
        }
        const auto n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{"cannot read " + path.string() + ": " + std::strerror(errno)};
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace dosario::gui
