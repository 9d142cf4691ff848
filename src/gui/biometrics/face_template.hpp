#pragma once
// Face templates: one file of little-endian 32-bit floats per user in the configuration folder.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief "face_template_" + the user name with every character that is not a letter or digit
/// replaced by "_" + ".bin". When any character had to be replaced, "_" and 16 hex digits of the
/// exact name's SHA-256 follow the cleaned name, so two names never share one template.
[[nodiscard]] std::string face_template_file_name(std::string_view user);

/// @brief The template path of `user` in `dir`.
[[nodiscard]] std::filesystem::path face_template_path(const std::filesystem::path& dir,
                                                       std::string_view user);
/// @brief The template path of `user` in the configuration folder.
[[nodiscard]] std::filesystem::path face_template_path(std::string_view user);

/// @brief Reads a template: nullopt when the path's metadata cannot be read (no template), an
/// error when the file cannot be read, else its floats (1 to 3 trailing bytes ignored).
[[nodiscard]] Result<std::optional<std::vector<float>>> load_face_template(
    const std::filesystem::path& dir, std::string_view user);

/// @brief Writes the template file whole (0600), replacing an earlier one.
[[nodiscard]] Result<void> write_face_template(const std::filesystem::path& dir,
                                               std::string_view user,
                                               const std::vector<float>& embedding);

/// @brief Encodes floats as consecutive little-endian groups of 4 bytes.
[[nodiscard]] std::string encode_floats_le(const std::vector<float>& values);

}  // namespace dosario::gui
