#pragma once
// Reading a whole file that must be a regular file: a FIFO, a device, a socket or a folder at the
// path is refused at once, never waited on. Replacing a file whole: never half-written.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief The bytes of the regular file at `path` (symbolic links followed); an error when
/// nothing can be opened there, when it is not a regular file, or when it holds more than
/// `limit` bytes.
[[nodiscard]] Result<std::string> read_regular_file(const std::filesystem::path& path,
                                                    std::size_t limit);

/// @brief Replaces the file at `path` with `bytes`, all or nothing: they go to a new temporary
/// file beside it, of a unique name that is as long whatever `path` is (".dosario-", six
/// characters, ".tmp"), which gets `mode` (the process's umask does not apply), is flushed to
/// the disk and renamed over `path`; then the folder is flushed, so that the new name survives
/// a power cut. The error is the system's description of the cause; a failure before the
/// rename leaves an earlier file at `path` as it was and no temporary behind.
[[nodiscard]] Result<void> write_regular_file(const std::filesystem::path& path,
                                              std::string_view bytes, mode_t mode);

}  // namespace dosario::gui
