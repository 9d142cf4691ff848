#pragma once
// JsonWriter: compact JSON written in the order the caller gives, with the standard escapes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dosario::gui::json {

/// @brief Appends compact JSON to a byte buffer; members come out in the order they are written.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    /// Writes `"key":` (the next value follows it).
    void key(std::string_view k);

    void string(std::string_view s);
    void optional_string(const std::optional<std::string>& s);
    void null();
    void boolean(bool b);
    void integer(std::int64_t v);
    /// Text that is already JSON (a nested writer's output).
    void raw(std::string_view json);

  private:
    std::string& out_;
    bool need_comma_ = false;

    void before_value();
    void open(char c);
    void close(char c);
};

/// @brief Appends `s` as a JSON string: quote and backslash escaped, \b \t \n \f \r, other
/// control characters as \u00xx; everything else unchanged.
void write_escaped_string(std::string& out, std::string_view s);

}  // namespace dosario::gui::json
