#pragma once
// Readers of the plain member kinds: text, optional text, boolean, integers, UUID.

#include <cstdint>
#include <optional>
#include <string>

#include "gui/json/json_reader.hpp"
#include "gui/uuid.hpp"

namespace dosario::gui::json {

/// A JSON string only ("invalid type: …, expected a string").
[[nodiscard]] std::string read_text(JsonReader& r);
/// null gives none; anything else is read as text.
[[nodiscard]] std::optional<std::string> read_optional_text(JsonReader& r);
/// true or false only ("expected a boolean").
[[nodiscard]] bool read_bool(JsonReader& r);
/// A whole JSON number within the range of the type ("expected i32" / "i64" / "u16").
[[nodiscard]] std::int32_t read_i32(JsonReader& r);
[[nodiscard]] std::int64_t read_i64(JsonReader& r);
[[nodiscard]] std::uint16_t read_u16(JsonReader& r);
/// A JSON string holding a UUID in one of its text forms.
[[nodiscard]] Uuid read_uuid(JsonReader& r);
/// null only ("invalid type: …, expected unit").
void read_unit(JsonReader& r);

}  // namespace dosario::gui::json
