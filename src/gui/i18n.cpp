/*
 * Looks up messages in a catalogue embedded in the program and fills in their arguments. The first
 * translate call parses the embedded bytes into one bundle that later calls share. Parsing cuts
 * each message into literal and placeable elements, and format joins them again with the
 * arguments. A malformed catalogue goes to fatal on first use, while a missing key or argument
 * stays visible in the text.
 */
#include "gui/i18n.hpp"

#include <mutex>

#include "gui/fatal.hpp"

// The array has no bound here, so sizeof cannot give its length and the size comes as a second
// symbol.
extern const unsigned char dosario_es_ftl[];
extern const std::size_t dosario_es_ftl_size;

namespace dosario::gui {
namespace {

bool is_key_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

const FluentBundle& bundle() {
    // A function-local static is initialised once, even when several threads arrive together;
    // after that the bundle is const and is read without a lock.
    static const FluentBundle b = [] {
        auto parsed = FluentBundle::parse(
            std::string_view(reinterpret_cast<const char*>(dosario_es_ftl), dosario_es_ftl_size));
        // The next line takes the value unconditionally, so this relies on fatal not returning.
        if (!parsed) fatal("Failed to parse FTL resource", parsed.error().message);
        return std::move(parsed).value();
    }();
    return b;
}

}  // namespace

// Each line is a whole message, and the first error ends the parse without a partial bundle. An
// indented continuation line, or one of spaces only, fails as a missing identifier.
Result<FluentBundle> FluentBundle::parse(std::string_view ftl) {
    FluentBundle out;
    std::size_t line_no = 0;
    while (!ftl.empty()) {
        ++line_no;
        auto nl = ftl.find('\n');
        std::string_view line = ftl.substr(0, nl);
        // The last line may lack a newline. npos has to be handled apart: npos + 1 wraps to 0,
        // nothing would be removed and the loop would not end.
        ftl.remove_prefix(nl == std::string_view::npos ? ftl.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto where = " (line " + std::to_string(line_no) + ")";
        std::size_t k = 0;
        while (k < line.size() && is_key_char(line[k])) ++k;
        if (k == 0 || !((line[0] >= 'a' && line[0] <= 'z') || (line[0] >= 'A' && line[0] <= 'Z')))
            return Error{"expected a message identifier" + where};
        std::string key(line.substr(0, k));
        std::size_t p = k;
        while (p < line.size() && line[p] == ' ') ++p;
        if (p >= line.size() || line[p] != '=') return Error{"expected \"=\"" + where};
        ++p;
        while (p < line.size() && line[p] == ' ') ++p;
        // `n = Hay { $count } filas` becomes the literal "Hay ", the placeable "count" and the
        // literal " filas".
        std::vector<Element> elements;
        std::string literal;
        while (p < line.size()) {
            if (line[p] == '}') return Error{"unbalanced closing brace" + where};
            if (line[p] != '{') {
                literal += line[p++];
                continue;
            }
            const auto close = line.find('}', p);
            if (close == std::string_view::npos) return Error{"unclosed placeable" + where};
            auto inner = line.substr(p + 1, close - p - 1);
            while (!inner.empty() && inner.front() == ' ') inner.remove_prefix(1);
            while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
            // The size test comes first so that front is not called on an empty view; it also
            // refuses a lone "$".
            if (inner.size() < 2 || inner.front() != '$')
                return Error{"only variable placeables are supported" + where};
            inner.remove_prefix(1);
            for (char c : inner) {
                if (!is_key_char(c)) return Error{"invalid variable name" + where};
            }
            // Flushes the text before the placeable to keep the order, and empties `literal` for
            // the text that follows.
            if (!literal.empty()) elements.push_back({false, std::exchange(literal, {})});
            elements.push_back({true, std::string(inner)});
            p = close + 1;
        }
        while (!literal.empty() && literal.back() == ' ') literal.pop_back();
        // Only spaces at the end of the message were dropped; those before a placeable are already
        // stored.
        if (!literal.empty()) elements.push_back({false, literal});
        // format stops at the first match, so a second definition could never be shown.
        for (const auto& [existing, _] : out.messages_) {
            if (existing == key) return Error{"message \"" + key + "\" defined twice" + where};
        }
        out.messages_.emplace_back(std::move(key), std::move(elements));
    }
    return out;
}

std::string FluentBundle::format(
    std::string_view key, const std::vector<std::pair<std::string, std::string>>& args) const {
    for (const auto& [k, elements] : messages_) {
        if (k != key) continue;
        if (elements.empty()) return std::string(key);
        std::string out;
        for (const auto& e : elements) {
            if (!e.placeable) {
                out += e.text;
                continue;
            }
            // The later of two arguments with one name wins.
            const std::string* value = nullptr;
            for (const auto& [name, v] : args) {
                if (name == e.text) value = &v;
            }
            // An argument that was not given appears as "{$count}". Values are inserted once and
            // not searched for placeables themselves.
            out += value != nullptr ? *value : "{$" + e.text + "}";
        }
        return out;
    }
    return std::string(key);
}

std::string translate(std::string_view key) {
    return bundle().format(key, {});
}

std::string translate(std::string_view key,
                      const std::vector<std::pair<std::string, std::int64_t>>& args) {
    std::vector<std::pair<std::string, std::string>> text_args;
    text_args.reserve(args.size());
    // Integers go in as plain digits without grouping: 1200 becomes "1200".
    for (const auto& [name, v] : args) text_args.emplace_back(name, std::to_string(v));
    return bundle().format(key, text_args);
}

std::string translate(std::string_view key,
                      const std::vector<std::pair<std::string, std::string>>& args) {
    return bundle().format(key, args);
}

}  // namespace dosario::gui
