#pragma once
// Writing an export file so that a failure never leaves a half-written file behind.

#include <filesystem>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui::exports {

/// @brief Replaces the file at `path` with `bytes` whole (`write_regular_file`), keeping the
/// permissions of the file it replaces, else those a plain create gives. On failure the error
/// carries the system's description and an earlier file at `path` is left as it was.
[[nodiscard]] Result<void> replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dosario::gui::exports
