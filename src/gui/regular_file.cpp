#include "gui/regular_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/file_kind.hpp"

namespace dosario::gui {

namespace {

/// The name of the temporary file a replacement is written to before it takes the final name:
/// mkstemps fills in the six "X" and keeps the suffix's 4 characters.
constexpr char kTemporaryName[] = ".dosario-XXXXXX.tmp";
constexpr int kTemporarySuffix = 4;

/// Closes a file descriptor at scope end.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

Result<void> check_regular(const std::filesystem::path& path, const struct stat& st) {
    if (S_ISREG(st.st_mode)) return success();
    return Error{path.string() + " is " + model::file_kind(st.st_mode) + ", not a regular file"};
}

Error os_error(int code) {
    return Error{std::strerror(code)};
}

Result<void> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return os_error(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return success();
}

/// Flushes the folder's entries (a rename in it) to the disk.
Result<void> sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return os_error(errno);
    const FdCloser closer{fd};
    // Some file systems cannot flush a folder; the rename stands all the same.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return os_error(errno);
    return success();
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

Result<void> write_regular_file(const std::filesystem::path& path, std::string_view bytes,
                                mode_t mode) {
    if (path.filename().empty()) return os_error(EISDIR);
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // mkstemps creates the file for its owner only (0600) and only where nothing is, never
    // through a symbolic link (O_EXCL), so that nothing can read it before it holds what it
    // should and has its final mode. Its name is as long whatever the final one is: a name that
    // the file system just takes would be too long for a temporary named after it.
    std::string temp = (folder / kTemporaryName).string();
    const int fd = ::mkstemps(temp.data(), kTemporarySuffix);
    if (fd < 0) return os_error(errno);
    auto written = write_all(fd, bytes);
    if (written && ::fchmod(fd, mode) != 0) written = os_error(errno);
    if (written && ::fsync(fd) != 0) written = os_error(errno);
    if (::close(fd) != 0 && written) written = os_error(errno);
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = os_error(errno);
    if (!written) {
        ::unlink(temp.c_str());
        return written;
    }
    return sync_folder(folder);
}

}  // namespace dosario::gui
