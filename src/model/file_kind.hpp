#pragma once
// What kind of file a file mode names, in words, for errors about a path that should name a
// regular file.

#include <sys/stat.h>

namespace dosario::model {

/// @brief "a regular file", "a folder", "a FIFO", "a socket", "a device" or "a special file".
[[nodiscard]] constexpr const char* file_kind(mode_t mode) {
    return S_ISREG(mode)                    ? "a regular file"
           : S_ISDIR(mode)                  ? "a folder"
           : S_ISFIFO(mode)                 ? "a FIFO"
           : S_ISSOCK(mode)                 ? "a socket"
           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                            : "a special file";
}

}  // namespace dosario::model
