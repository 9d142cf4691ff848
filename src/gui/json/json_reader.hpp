#pragma once
// JsonReader: a strict pull reader over one JSON text, with positioned error messages.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dosario::gui::json {

/// @brief A reading failure; `what()` is the message followed by " at line L column C".
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// @brief A JSON number as read: an unsigned or negative integer, or a floating-point value.
struct Number {
    enum class Kind { Unsigned, Negative, Float } kind = Kind::Unsigned;
    std::uint64_t u = 0;    ///< Unsigned
    std::int64_t i = 0;     ///< Negative
    double f = 0;           ///< Float
    std::string_view text;  ///< the number as written
};

/// @brief Reads JSON values one token at a time; every failure throws JsonError.
///
/// Arrays and objects read as values count against a nesting budget of 128 levels; values that
/// are skipped (members no record declares) are checked for syntax without that budget.
class JsonReader {
  public:
    /// `check_utf8`: strings must be valid UTF-8 (the text came as raw bytes).
    JsonReader(std::string_view text, bool check_utf8) : s_(text), check_utf8_(check_utf8) {}

    /// Skips white space and returns the next byte, or -1 at the end of the text.
    int peek() {
        skip_ws();
        return pos_ < s_.size() ? static_cast<unsigned char>(s_[pos_]) : -1;
    }
    void skip_ws() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') break;
            ++pos_;
        }
    }
    void advance() { ++pos_; }
    [[nodiscard]] std::size_t position() const { return pos_; }

    /// Throws `message` positioned at the current byte.
    [[noreturn]] void fail(std::string_view message) const;

    /// Nesting budget: enter() on each array or object read as a value, leave() after it.
    void enter() {
        if (--depth_ == 0) fail("recursion limit exceeded");
    }
    void leave() { ++depth_; }

    /// Reads a string value at the current position (which must be '"'). The view points into
    /// the text or into `scratch` and stays valid until the next read into `scratch`.
    std::string_view read_string(std::string& scratch);
    /// Reads a number at the current position ('-' or a digit).
    Number read_number();
    /// Reads the literal `word` ("null", "true" or "false") at the current position.
    void read_ident(std::string_view word);

    /// Reads over one value of any kind, checking only its syntax.
    void skip_value();

    /// Fails with "invalid type: <what is here>, expected <expected>"; literals, strings and
    /// numbers are read to describe them. A byte that starts no value gives "expected value".
    [[noreturn]] void invalid_type(std::string_view expected);
    /// The description of a number as it appears in invalid-type/value messages.
    [[nodiscard]] static std::string describe(const Number& n);
    /// `string "…"` with the text escaped.
    [[nodiscard]] static std::string describe_string(std::string_view s);

    /// After an object member: "," (true, more follow) or "}" (false).
    bool object_next();
    /// After an array element: "," (true) or "]" (false).
    bool array_next();
    /// Reads `"key":` at the current position, giving the unescaped key.
    std::string_view read_key(std::string& scratch);

    /// Only white space may remain.
    void expect_end();

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 128;
    bool check_utf8_;

    void read_hex_escape(std::string& out);
    void check_string_chars(std::size_t from, std::size_t to);
};

/// @brief Shortest text of `v` that reads back the same value, without exponent, always with a
/// decimal point (200.0).
[[nodiscard]] std::string format_float(double v);

}  // namespace dosario::gui::json
