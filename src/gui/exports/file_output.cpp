#include "gui/exports/file_output.hpp"

#include <fstream>
#include <string>

#include <sys/stat.h>

#include "gui/regular_file.hpp"

namespace dosario::gui::exports {
namespace {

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

}  // namespace

Result<void> replace_file(const std::filesystem::path& path, std::string_view bytes) {
    return write_regular_file(path, bytes, target_mode(path));
}

}  // namespace dosario::gui::exports
