#pragma once
// Reading a whole file that must be a regular file: a FIFO, a device, a socket or a folder at the
// path is refused at once, never waited on.

#include <cstddef>
#include <filesystem>
#include <string>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief The bytes of the regular file at `path` (symbolic links followed); an error when
/// nothing can be opened there, when it is not a regular file, or when it holds more than
/// `limit` bytes.
[[nodiscard]] Result<std::string> read_regular_file(const std::filesystem::path& path,
                                                    std::size_t limit);

}  // namespace dosario::gui
