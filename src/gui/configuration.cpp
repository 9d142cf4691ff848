#include "gui/configuration.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "gui/fatal.hpp"
#include "gui/regular_file.hpp"
#include "gui/utf8.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> home_dir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home);
    }
    struct passwd pwd {};
    struct passwd* result = nullptr;
    std::array<char, 4096> buf{};
    if (getpwuid_r(getuid(), &pwd, buf.data(), buf.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] != '\0') {
        return fs::path(result->pw_dir);
    }
    return std::nullopt;
}

// ---- Reading ---------------------------------------------------------------------------------

// A settings file holds a handful of short entries; anything far larger is not one.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;
constexpr std::size_t kMaxSettingsNodes = 1u << 20;
/// Levels of nesting the settings file may have (it needs two).
constexpr std::size_t kMaxSettingsDepth = 128;

// The plain scalars that YAML's core schema reads as numbers, matched by hand: std::regex
// recurses once per character and overflows the stack on a long scalar.

bool is_dec(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex(char c) {
    return is_dec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool is_oct(char c) {
    return c >= '0' && c <= '7';
}
bool is_bin(char c) {
    return c == '0' || c == '1';
}

/// Where the run of `accepted` characters that starts at `i` ends.
std::size_t skip(std::string_view s, std::size_t i, bool (*accepted)(char)) {
    while (i < s.size() && accepted(s[i])) ++i;
    return i;
}

std::size_t skip_sign(std::string_view s) {
    return !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
}

/// `prefix`, then one or more `accepted` characters, and nothing else.
bool prefixed_digits(std::string_view s, std::string_view prefix, bool (*accepted)(char)) {
    return s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix &&
           skip(s, prefix.size(), accepted) == s.size();
}

/// [-+]?[0-9]+ | 0x[0-9a-fA-F]+ | 0o[0-7]+
bool is_int_text(std::string_view s) {
    if (prefixed_digits(s, "0x", is_hex) || prefixed_digits(s, "0o", is_oct)) return true;
    const std::size_t start = skip_sign(s);
    return s.size() > start && skip(s, start, is_dec) == s.size();
}

/// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool is_float_text(std::string_view s) {
    std::size_t i = skip_sign(s);
    if (i < s.size() && s[i] == '.') {
        const std::size_t end = skip(s, i + 1, is_dec);
        if (end == i + 1) return false;
        i = end;
    } else {
        const std::size_t end = skip(s, i, is_dec);
        if (end == i) return false;
        i = end;
        if (i < s.size() && s[i] == '.') i = skip(s, i + 1, is_dec);
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const std::size_t end = skip(s, i, is_dec);
        if (end == i) return false;
        i = end;
    }
    return i == s.size();
}

/// [-+]?\.(inf|Inf|INF) | \.(nan|NaN|NAN)
bool is_special_float_text(std::string_view s) {
    const auto rest = s.substr(skip_sign(s));
    if (rest == ".inf" || rest == ".Inf" || rest == ".INF") return true;
    return s == ".nan" || s == ".NaN" || s == ".NAN";
}

/// [-+]?0b[01]+
bool is_binary_text(std::string_view s) {
    return prefixed_digits(s.substr(skip_sign(s)), "0b", is_bin);
}

bool is_null_text(const std::string& s) {
    return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}
bool is_bool_text(const std::string& s) {
    return s == "true" || s == "True" || s == "TRUE" || s == "false" || s == "False" ||
           s == "FALSE";
}

/// Shortest decimal form of a double, without exponent ("5000", "5.5").
std::string display_double(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::array<char, 400> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    if (ec != std::errc{}) return std::to_string(v);
    return std::string(buf.data(), end);
}

std::string node_kind(const YAML::Node& n) {
    switch (n.Type()) {
        case YAML::NodeType::Null:
            return "unit value";
        case YAML::NodeType::Sequence:
            return "sequence";
        case YAML::NodeType::Map:
            return "map";
        default:
            return "string";
    }
}

/// The text of a scalar as a typed reader sees it: plain numbers and booleans in their written
/// form, quoted text as it stands. Null, mappings and sequences are refused.
Result<std::string> scalar_text(const YAML::Node& n, const char* expected) {
    if (!n.IsScalar()) {
        return Error{"invalid type: " + node_kind(n) + ", expected " + expected};
    }
    const std::string& raw = n.Scalar();
    // The YAML reader can give back bytes that are no UTF-8 from a file that is: two escapes of
    // double-quoted text ("\_", "\N") and some control characters become single bytes. Such a
    // value could not be written back as it was read.
    if (!is_valid_utf8(raw)) {
        return Error{std::string("invalid value: a text that reads as no valid UTF-8, expected ") +
                     expected};
    }
    if (n.Tag() != "?") return raw;  // quoted or explicitly tagged: text as written
    if (is_null_text(raw))
        return Error{std::string("invalid type: unit value, expected ") + expected};
    if (is_bool_text(raw)) return std::string(raw[0] == 't' || raw[0] == 'T' ? "true" : "false");
    if (is_int_text(raw)) {
        long long v = 0;
        int base = 10;
        std::string digits = raw;
        if (raw.rfind("0x", 0) == 0) {
            base = 16;
            digits = raw.substr(2);
        } else if (raw.rfind("0o", 0) == 0) {
            base = 8;
            digits = raw.substr(2);
        } else if (!digits.empty() && digits[0] == '+') {
            digits = digits.substr(1);
        }
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
        if (ec == std::errc{} && p == digits.data() + digits.size()) return std::to_string(v);
        return raw;
    }
    if (is_float_text(raw) || is_special_float_text(raw)) {
        if (is_special_float_text(raw)) {
            if (raw.find("nan") != std::string::npos || raw.find("NaN") != std::string::npos ||
                raw.find("NAN") != std::string::npos)
                return std::string("NaN");
            return std::string(raw[0] == '-' ? "-inf" : "inf");
        }
        return display_double(std::strtod(raw.c_str(), nullptr));
    }
    return raw;
}

/// Reads a document's events and keeps nothing.
class IgnoreEvents final : public YAML::EventHandler {
  public:
    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  const std::string&) override {}
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

/// The number of documents in `text`, counted up to `limit`. yaml-cpp's own LoadAll never ends on
/// some malformed texts (a lone ","): it reports empty documents without moving on.
std::size_t count_documents(const std::string& text, std::size_t limit) {
    std::istringstream in(text);
    YAML::Parser parser(in);
    IgnoreEvents ignore;
    std::size_t count = 0;
    while (count < limit && parser.HandleNextDocument(ignore)) ++count;
    return count;
}

/// Refuses a key that appears twice in one mapping, anywhere in the tree. `budget` bounds the
/// nodes visited: aliases let a small text name the same subtree exponentially often. `depth`
/// bounds the nesting: an alias inside the node it names makes a tree without end.
Result<void> check_duplicates(const YAML::Node& n, std::size_t& budget, std::size_t depth = 0) {
    if (budget == 0) return Error{"the settings file has too many entries"};
    if (depth >= kMaxSettingsDepth) return Error{"the settings file nests too deeply"};
    --budget;
    if (n.IsMap()) {
        std::set<std::string> seen;
        for (const auto& kv : n) {
            if (kv.first.IsScalar()) {
                if (!seen.insert(kv.first.Scalar()).second) {
                    return Error{"duplicate entry with key \"" + kv.first.Scalar() + "\""};
                }
            }
            if (auto r = check_duplicates(kv.second, budget, depth + 1); !r) return r;
        }
    } else if (n.IsSequence()) {
        for (const auto& item : n) {
            if (auto r = check_duplicates(item, budget, depth + 1); !r) return r;
        }
    }
    return success();
}

Result<std::chrono::milliseconds> parse_timeout(const std::string& text) {
    if (text.empty()) return Error{"cannot parse integer from empty string"};
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
        if (text.size() == 1) return Error{"invalid digit found in string"};
    }
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return Error{"invalid digit found in string"};
    }
    long long v = 0;
    auto [p, ec] =
        std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        return Error{negative ? "number too small to fit in target type"
                              : "number too large to fit in target type"};
    }
    if (ec != std::errc{} || p != text.data() + text.size()) {
        return Error{"invalid digit found in string"};
    }
    if (v < 0) return Error{"duration cannot be negative"};
    const std::chrono::milliseconds timeout(v);
    if (auto usable = check_request_timeout(timeout); !usable) return usable.error();
    return timeout;
}

// ---- Writing ---------------------------------------------------------------------------------

bool reads_as_other_type(const std::string& s) {
    return is_null_text(s) || is_bool_text(s) || is_int_text(s) || is_float_text(s) ||
           is_special_float_text(s) || is_binary_text(s);
}

bool printable(const std::string& s) {
    for (unsigned char c : s) {
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    }
    return true;
}

bool plain_allowed(const std::string& s) {
    if (s.empty()) return false;
    static const std::string kLeading = ",[]{}#&*!|>'\"%@`";
    const char first = s.front();
    if (kLeading.find(first) != std::string::npos) return false;
    if ((first == '-' || first == '?' || first == ':') &&
        (s.size() == 1 || s[1] == ' ' || s[1] == '\t'))
        return false;
    if (s.front() == ' ' || s.back() == ' ' || s.front() == '\t' || s.back() == '\t') return false;
    if (s.find(": ") != std::string::npos || s.find(" #") != std::string::npos) return false;
    if (s.back() == ':') return false;
    if (s.find('\t') != std::string::npos) return false;
    if (s.rfind("---", 0) == 0 || s.rfind("...", 0) == 0) return false;
    return true;
}

std::string single_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string double_quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

/// `s`, which holds a line break, in literal block style after "key: " at the given
/// indentation, its lines indented two more. The chomping indicator keeps exactly the line breaks
/// `s` ends with: none ("-"), one (""), or more, or nothing but breaks ("+"). A reader takes the
/// indentation from the first line with content; where that line starts with a space, the
/// indentation is given ("2") so that the space stays part of the text.
std::string literal_block(std::string_view s, int indent) {
    std::string_view body = s;
    std::string chomp = "-";
    if (body.ends_with('\n')) {
        body.remove_suffix(1);
        chomp = body.empty() || body.ends_with('\n') ? "+" : "";
    }
    const auto content = body.find_first_not_of('\n');
    std::string out = content != std::string_view::npos && body[content] == ' ' ? "|2" : "|";
    out += chomp;
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    for (std::size_t from = 0;;) {
        const auto to = std::min(body.find('\n', from), body.size());
        out += "\n";
        if (to > from) out += pad + std::string(body.substr(from, to - from));
        if (to == body.size()) break;
        from = to + 1;
    }
    return out;
}

/// A text value as the YAML writer puts it after "key: " at the given indentation.
std::string yaml_text(const std::string& s, int indent) {
    if (s.find('\n') != std::string::npos) {
        // Other control characters only survive as escapes of a double-quoted text.
        const bool clean = std::none_of(s.begin(), s.end(), [](unsigned char c) {
            return (c < 0x20 && c != '\n') || c == 0x7F;
        });
        return clean ? literal_block(s, indent) : double_quoted(s);
    }
    if (!printable(s)) return double_quoted(s);
    if (reads_as_other_type(s) || !plain_allowed(s)) return single_quoted(s);
    return s;
}

}  // namespace

Result<void> check_request_timeout(std::chrono::milliseconds timeout) {
    if (timeout < kMinRequestTimeout) {
        return Error{std::to_string(timeout.count()) +
                     " ms is shorter than the shortest request time-out, " +
                     std::to_string(kMinRequestTimeout.count()) + " ms"};
    }
    if (timeout > kMaxRequestTimeout) {
        return Error{std::to_string(timeout.count()) +
                     " ms is longer than the longest request time-out, " +
                     std::to_string(kMaxRequestTimeout.count()) + " ms (24 days)"};
    }
    return success();
}

Result<fs::path> try_config_dir() {
    if (const char* dir = std::getenv("DOSARIO_CONFIG_DIR"); dir != nullptr && is_valid_utf8(dir)) {
        return fs::path(dir);
    }
    if (auto home = home_dir()) return *home / ".dosario";
    return Error{"Failed to determine HOME directory"};
}

fs::path config_dir() {
    auto dir = try_config_dir();
    if (!dir) fatal("Failed to determine HOME directory");
    return *dir;
}

std::string default_prescription_db_path() {
    // USERPROFILE, when set, names the profile folder that holds the database (the local set-up
    // points it at its own folder); DOSARIO_CONFIG_DIR does not move the database.
    fs::path home;
    if (const char* profile = std::getenv("USERPROFILE");
        profile != nullptr && profile[0] != '\0') {
        home = profile;
    } else {
        home = home_dir().value_or(fs::path("."));
    }
    return utf8_lossy_per_byte((home / ".dosario" / "prescriptions.db").string());
}

Result<Settings> parse_settings(std::string_view yaml_text) {
    if (yaml_text.size() > kMaxSettingsBytes) return Error{"the settings file is too large"};
    if (!is_valid_utf8(yaml_text)) return Error{"the settings file is not valid UTF-8"};
    const std::string text(yaml_text);
    YAML::Node root;
    try {
        if (count_documents(text, 2) > 1) {
            return Error{"deserializing from YAML containing more than one document"};
        }
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        return Error{std::string("not a YAML document: ") + e.what()};
    }
    if (!root.IsDefined() || root.IsNull()) root = YAML::Node(YAML::NodeType::Map);
    std::size_t budget = kMaxSettingsNodes;
    if (auto dup = check_duplicates(root, budget); !dup) return dup.error();
    if (!root.IsMap())
        return Error{"invalid type: " + node_kind(root) + ", expected struct Settings"};

    YAML::Node app;
    for (const auto& kv : root) {
        if (kv.first.IsScalar() && kv.first.Scalar() == "application") app = kv.second;
    }
    if (!app.IsDefined()) return Error{"missing field `application`"};
    if (!app.IsMap()) {
        return Error{"application: invalid type: " + node_kind(app) +
                     ", expected struct ApplicationSettings"};
    }

    std::optional<std::string> url, db_path;
    std::optional<Uuid> pharmacy;
    std::optional<std::chrono::milliseconds> timeout;
    for (const auto& kv : app) {
        if (!kv.first.IsScalar()) continue;
        const auto& key = kv.first.Scalar();
        if (key == "url" || key == "prescription_db_path") {
            auto text = scalar_text(kv.second, "a string");
            if (!text) return Error{"application." + key + ": " + text.error().message};
            (key == "url" ? url : db_path) = *text;
        } else if (key == "pharmacy_id") {
            auto text = scalar_text(kv.second, "UUID");
            if (!text) return Error{"application.pharmacy_id: " + text.error().message};
            auto id = Uuid::parse(*text);
            if (!id) return Error{"application.pharmacy_id: " + id.error().message};
            pharmacy = *id;
        } else if (key == "request_timeout_millis") {
            auto text = scalar_text(kv.second, "a duration in milliseconds");
            if (!text) return Error{"application.request_timeout_millis: " + text.error().message};
            auto ms = parse_timeout(*text);
            if (!ms) return Error{"application.request_timeout_millis: " + ms.error().message};
            timeout = *ms;
        }
    }
    if (!url) return Error{"application: missing field `url`"};
    if (!pharmacy) return Error{"application: missing field `pharmacy_id`"};
    if (!timeout) return Error{"application: missing field `request_timeout_millis`"};

    Settings s;
    s.application.url = *url;
    s.application.pharmacy_id = *pharmacy;
    s.application.request_timeout_millis = *timeout;
    s.application.prescription_db_path = db_path ? *db_path : default_prescription_db_path();
    return s;
}

Result<std::string> serialize_settings(const Settings& settings) {
    const auto& a = settings.application;
    std::string out = "application:\n";
    out += "  url: " + yaml_text(a.url, 2) + "\n";
    out += "  pharmacy_id: " + a.pharmacy_id.to_string() + "\n";
    out += "  request_timeout_millis: '" + std::to_string(a.request_timeout_millis.count()) + "'\n";
    out += "  prescription_db_path: " + yaml_text(a.prescription_db_path, 2) + "\n";
    return out;
}

namespace {

/// Permissions of a settings file the program writes: readable by all, unless the file it
/// replaces was stricter, whose restrictions then stay.
constexpr mode_t kSettingsMode = 0644;

Result<Settings> load_settings_file(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return Error{"configuration file \"" + path.string() + "\" not found"};
    // Anything but a regular file (a FIFO would hold the start for ever) counts as unreadable,
    // and so does a file past the size limit, of which no more than the limit is read.
    auto text = read_regular_file(path, kMaxSettingsBytes);
    if (!text) return text.error();
    return parse_settings(*text);
}

/// "<name>.unreadable-<UTC date and time>" beside `path`, with "-2", "-3", … after it when
/// that name is taken.
fs::path unreadable_name(const fs::path& path, int attempt) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> stamp{};
    const auto n = std::strftime(stamp.data(), stamp.size(), "%Y-%m-%dT%H%M%SZ", &utc);
    std::string name = path.filename().string() + ".unreadable-" + std::string(stamp.data(), n);
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return path.parent_path() / name;
}

/// Keeps the file at `path` under a new name beside it, as it is (same bytes, same mode): a
/// second name for it, or the file itself moved where no second name can be made. Never
/// replaces an earlier kept file.
Result<fs::path> keep_aside(const fs::path& path) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path kept = unreadable_name(path, attempt);
        if (::link(path.c_str(), kept.c_str()) == 0) return kept;
        if (errno == EEXIST) continue;
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) {
            return kept;
        }
        if (errno == EEXIST) continue;
        return Error{"cannot keep " + path.string() + " as " + kept.string() + ": " +
                     std::strerror(errno)};
    }
    return Error{"cannot keep " + path.string() + ": too many kept copies beside it"};
}

/// Largest kept file whose bytes are compared with the file to keep; bigger ones are matched only
/// when they are the same file.
constexpr std::size_t kMaxComparedBytes = 16u << 20;

/// A file kept earlier beside `path` that already holds it: another name of the same file, or a
/// regular file with the same bytes as the regular file at `path`.
std::optional<fs::path> kept_before(const fs::path& path) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) return std::nullopt;
    const std::string prefix = path.filename().string() + ".unreadable-";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::optional<std::string> bytes;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& kept = it->path();
        if (!kept.filename().string().starts_with(prefix)) continue;
        struct stat other {};
        if (::lstat(kept.c_str(), &other) != 0) continue;
        if (other.st_dev == own.st_dev && other.st_ino == own.st_ino) return kept;
        if (!S_ISREG(own.st_mode) || !S_ISREG(other.st_mode) || other.st_size != own.st_size ||
            static_cast<std::size_t>(own.st_size) > kMaxComparedBytes) {
            continue;
        }
        if (!bytes) {
            auto read = read_regular_file(path, kMaxComparedBytes);
            if (!read) return std::nullopt;
            bytes = std::move(*read);
        }
        if (auto theirs = read_regular_file(kept, kMaxComparedBytes); theirs && *theirs == *bytes) {
            return kept;
        }
    }
    return std::nullopt;
}

}  // namespace

Result<Settings> load_settings() {
    auto dir = try_config_dir();
    if (!dir) fatal("Failed to determine HOME directory");
    return load_settings_file(*dir / "config.yaml");
}

Result<void> save_settings(const Settings& settings) {
    auto dir = try_config_dir();
    if (!dir) fatal("Failed to determine HOME directory");
    std::error_code ec;
    if (!dir->empty() && !fs::exists(*dir, ec)) {
        fs::create_directories(*dir, ec);
        if (ec) return Error{"failed to create " + dir->string() + ": " + ec.message()};
        fs::permissions(*dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    auto text = serialize_settings(settings);
    if (!text) return text.error();
    const fs::path path = *dir / "config.yaml";

    mode_t mode = kSettingsMode;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode &= st.st_mode;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        // A file that does not load (a typo, say) still holds the user's settings: it is kept
        // beside the new one rather than lost, once (a save that failed after keeping it, tried
        // again, finds it kept).
        if (auto old = load_settings_file(path); !old) {
            const auto logger = log::get("dosario_gui::configuration");
            if (auto earlier = kept_before(path)) {
                DLOG_INFO(logger, "The settings file {} could not be read ({}); it was kept as {}",
                          path.string(), old.error().message, earlier->string());
            } else {
                auto kept = keep_aside(path);
                if (!kept) return kept.error();
                DLOG_WARN(logger, "The settings file {} could not be read ({}); it is kept as {}",
                          path.string(), old.error().message, kept->string());
            }
        }
    }
    if (auto written = write_regular_file(path, *text, mode); !written) {
        return Error{"failed to write " + path.string() + ": " + written.error().message};
    }
    return success();
}

}  // namespace dosario::gui
