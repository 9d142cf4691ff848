#include "gui/json/json_writer.hpp"

namespace dosario::gui::json {

void write_escaped_string(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
        }
    }
    out.append(s.data() + run, s.size() - run);
    out.push_back('"');
}

void JsonWriter::before_value() {
    if (need_comma_) out_.push_back(',');
    need_comma_ = true;
}

void JsonWriter::open(char c) {
    before_value();
    out_.push_back(c);
    need_comma_ = false;
}

void JsonWriter::close(char c) {
    out_.push_back(c);
    need_comma_ = true;
}

void JsonWriter::key(std::string_view k) {
    before_value();
    write_escaped_string(out_, k);
    out_.push_back(':');
    need_comma_ = false;
}

void JsonWriter::string(std::string_view s) {
    before_value();
    write_escaped_string(out_, s);
}

void JsonWriter::optional_string(const std::optional<std::string>& s) {
    if (s) {
        string(*s);
    } else {
        null();
    }
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

void JsonWriter::boolean(bool b) {
    before_value();
    out_ += b ? "true" : "false";
}

void JsonWriter::integer(std::int64_t v) {
    before_value();
    out_ += std::to_string(v);
}

void JsonWriter::raw(std::string_view json) {
    before_value();
    out_.append(json);
}

}  // namespace dosario::gui::json
