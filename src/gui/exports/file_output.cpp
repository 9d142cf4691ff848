#include "gui/exports/file_output.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dosario::gui::exports {
namespace {

Error os_error(int code) {
    return Error{std::strerror(code)};
}

// The process's file-creation mask, read without changing it.
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    return 022;
}

// Permissions for the new file: those of the file it replaces, else what a plain create gives.
mode_t target_mode(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    static const mode_t mask = current_umask();  // the program never changes it
    return 0666 & ~mask;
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

}  // namespace

Result<void> replace_file(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty()) return os_error(EISDIR);
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return os_error(errno);
    auto written = write_all(fd, bytes);
    if (written && ::fchmod(fd, target_mode(path)) != 0) written = os_error(errno);
    if (::close(fd) != 0 && written) written = os_error(errno);
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = os_error(errno);
    if (!written) ::unlink(temp.c_str());
    return written;
}

}  // namespace dosario::gui::exports
