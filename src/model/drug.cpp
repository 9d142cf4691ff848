/*
 * Turns the text a scanner typed for a medicine pack into a DrugItemDto, and writes such records
 * as JSON. The text is first cleaned to group separators and printable ASCII, then read from left
 * to right as identifier and value pairs. Fixed-length values are cut by count, while batch and
 * serial end where field_end finds a separator or a likely next identifier. The national code
 * comes from its own field or, failing that, from the product code, and a record is returned only
 * when all five values are present.
 */
#include "model/drug.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "model/log.hpp"
#include "model/utf8.hpp"

namespace dosario::model {
namespace {

constexpr char kEsc = '\x1b';

// The logger is fetched on first use and kept for good; log::configure changes levels on the
// existing logger objects, so the kept pointer still follows later settings.
const std::shared_ptr<spdlog::logger>& drug_log() {
    static const auto logger = log::get("dosario_model::domain::drug");
    return logger;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// True for empty text, so callers test the length first.
bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), is_digit);
}

// Reads two characters without a bounds or digit check; callers have already made sure of six
// digits. For "261231" at 2 it gives 12.
unsigned two_digits(std::string_view s, std::size_t at) {
    return static_cast<unsigned>(s[at] - '0') * 10 + static_cast<unsigned>(s[at + 1] - '0');
}

/// Whether the six characters after a "17" at `data` look like YYMMDD (month 01–12, day 00–31).
bool plausible_date_at(std::string_view text, std::size_t data) {
    // The first test keeps the unsigned subtraction from wrapping. Month lengths are not looked at
    // here: "260231" is plausible as the start of a field, and parse_yymmdd refuses it later.
    if (data > text.size() || text.size() - data < 6) return false;
    const auto six = text.substr(data, 6);
    if (!all_digits(six)) return false;
    const unsigned month = two_digits(six, 2);
    const unsigned day = two_digits(six, 4);
    return month >= 1 && month <= 12 && day <= 31;
}

/// Lazily found position of the last "17" that starts a plausible date; later "10" tests ask
/// whether one stands behind them, so one backward scan answers them all.
class DateMarks {
  public:
    explicit DateMarks(std::string_view text) : text_(text) {}
    /// True when a plausible "17" date starts at or after `from`.
    bool any_from(std::size_t from) {
        if (!scanned_) {
            scanned_ = true;
            // The decrement in the condition makes the first position tried size - 2, the last one
            // where text_[p + 1] exists. Texts shorter than two characters skip the loop.
            for (std::size_t p = text_.size() < 2 ? 0 : text_.size() - 1; p-- > 0;) {
                if (text_[p] == '1' && text_[p + 1] == '7' && plausible_date_at(text_, p + 2)) {
                    last_ = p;
                    break;
                }
            }
        }
        // The last mark is enough: if a plausible date starts at or after `from`, the last one
        // does too.
        return last_ && *last_ >= from;
    }

  private:
    // A view whose scan result is cached, so the text must outlive this object and stay unchanged
    // while it is in use.
    std::string_view text_;
    bool scanned_ = false;
    std::optional<std::size_t> last_;
};

/// Whether `ai` stands in `text` at `q`.
bool starts_at(std::string_view text, std::size_t q, std::string_view ai) {
    // Needs q <= text.size(), or the subtraction wraps. An empty `ai` never matches, so a spare
    // slot among the three candidates can be filled with "".
    if (ai.empty() || text.size() - q < ai.size()) return false;
    for (std::size_t k = 0; k < ai.size(); ++k) {
        if (text[q + k] != ai[k]) return false;
    }
    return true;
}

// Decides whether `ai`, already known to stand at `q`, opens a new field or is part of the current
// value. "21" is taken without further proof, while "17" and "712" need fitting characters behind
// them. "10" is common inside serial numbers, so it counts only while a plausible expiry field
// still follows; that takes at least 2 + 6 = 8 characters, and the length test spares the scan
// when they are not there.
bool plausible_start(std::string_view text, std::size_t q, std::string_view ai, DateMarks& marks) {
    const std::size_t data = q + ai.size();
    const std::size_t left = text.size() - data;
    if (ai == "21") return true;
    if (ai == "17") return plausible_date_at(text, data);
    if (ai == "712") return left >= 6 && all_digits(text.substr(data, 6));
    if (ai == "10") return left >= 8 && marks.any_from(data);
    return false;
}

// For the serial text "A1B10LOT17261231" with candidates "10", "17" and "712", the "10" at index 3
// has a plausible "17" date at index 8 behind it, so the field ends at 3 and the value is "A1B".
// In "A1B10LOT" no date follows, so the "10" is data and the whole text is the value. A result
// equal to `start` means an empty value.
std::size_t field_end(std::string_view text, std::size_t start,
                      const std::array<std::string_view, 3>& candidates, DateMarks& marks) {
    for (std::size_t q = start; q < text.size(); ++q) {
        const char c = text[q];
        if (c == kGroupSeparator) return q;
        // An identifier that begins with another character needs that character added here, or it
        // is never found.
        if (c != '1' && c != '2' && c != '7') continue;  // no AI we look for starts otherwise
        for (const auto ai : candidates) {
            if (!starts_at(text, q, ai)) continue;
            if (plausible_start(text, q, ai, marks)) return q;
        }
    }
    return text.size();
}

const char* bool_text(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::vector<std::uint16_t> decimal_digits(std::string_view text) {
    std::vector<std::uint16_t> out;
    out.reserve(text.size());
    for (char c : text) {
        if (is_digit(c)) out.push_back(static_cast<std::uint16_t>(c - '0'));
    }
    return out;
}

unsigned gs1_check_digit(std::string_view text) {
    // Weights 3, 1, 3, … from the rightmost digit; non-digits neither count nor shift.
    unsigned sum = 0;
    bool triple = true;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (!is_digit(*it)) continue;
        const auto d = static_cast<unsigned>(*it - '0');
        sum += triple ? 3 * d : d;
        triple = !triple;
    }
    // For "0847000123456" the weighted sum is 72, so the digit is 10 - 2 = 8. The outer remainder
    // turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

// The result is promised to be 14 ASCII bytes, not 14 digits: length and ASCII are the only
// grounds for refusal.
Result<ProductCode> ProductCode::parse(std::string_view text) {
    const auto& log = drug_log();
    if (log->should_log(spdlog::level::debug)) DLOG_DEBUG(log, "Trying to parse: ->{}<-", text);
    if (text.size() != 13 && text.size() != 14) {
        return Error{fmt::format("{} has invalid length (expected 13 or 14 digits)", text)};
    }
    // Refused before any cut, so that no multi-byte character is ever split.
    if (!is_ascii(text)) {
        return Error{
            fmt::format("{} contains characters beyond ASCII (expected 13 or 14 digits)", text)};
    }
    std::string code;
    code.reserve(14);
    // The added "0" leaves the check digit unchanged, since weights are counted from the right and
    // a zero adds nothing. Afterwards index 13 is the check digit for both input lengths.
    if (text.size() == 13) code.push_back('0');
    code.append(text);
    const unsigned expected = gs1_check_digit(std::string_view(code).substr(0, 13));
    if (code[13] != static_cast<char>('0' + expected)) {
        DLOG_WARN(log, "Checksum {} differs from {} last digit", expected, code);
    }
    return ProductCode(std::move(code));
}

Result<std::string> national_code_from_rest(std::string_view rest) {
    if (rest.size() != 6 && rest.size() != 7) {
        return Error{fmt::format("{} has invalid length (expected 6 or 7 digits, got {})", rest,
                                 rest.size())};
    }
    if (!is_ascii(rest)) {
        return Error{
            fmt::format("{} contains characters beyond ASCII (expected 6 or 7 digits)", rest)};
    }
    // A seventh character is the check digit and is dropped without being compared. The ASCII test
    // above makes cutting by bytes equal to cutting by characters.
    return std::string(rest.substr(0, 6));
}

std::optional<std::string> national_code_from_gtin(const ProductCode& code) {
    const std::string_view text = code.text();
    if (text.size() < kSpanishPrefix.size() ||
        text.substr(0, kSpanishPrefix.size()) != kSpanishPrefix) {
        return std::nullopt;
    }
    // For "08470001234568" the rest is "1234568" and the national code "123456".
    auto national = national_code_from_rest(text.substr(kSpanishPrefix.size()));
    if (!national) return std::nullopt;
    return std::move(national).value();
}

// "123456" gives "1234568", the same ending as in the full code "08470001234568". The digit is
// computed, so it can differ from a scanned one, which ProductCode::parse accepts even when wrong.
std::optional<std::string> national_code_with_check_digit(std::string_view code) {
    if (code.size() != 6 || !all_digits(code)) return std::nullopt;
    std::string full(kSpanishPrefix);
    full.append(code);
    std::string out(code);
    out.push_back(static_cast<char>('0' + gs1_check_digit(full)));
    return out;
}

namespace {

/// keep_gs_and_printable into `out`, reusing its storage; tells whether `text` holds an ESC.
bool keep_into(std::string& out, std::string_view text) {
    // Sized for the longest possible result and cut to `n` at the end. `text` must not be a view
    // of `out`, because the resize can move or shorten that storage.
    out.resize(text.size());
    std::size_t n = 0;
    bool esc = false;
    for (const char c : text) {
        // Bytes beyond ASCII fail this test whether char is signed or not: they are either
        // negative or above 0x7e.
        if (c == kGroupSeparator || (c >= 0x20 && c <= 0x7e)) {
            out[n++] = c;
        } else if (c == kEsc) {
            esc = true;
        }
    }
    out.resize(n);
    return esc;
}

/// clean_scan_text into `out`; `work` is scratch space. Both keep their storage between calls.
void clean_into(std::string& out, std::string& work, std::string_view text) {
    // Without an ESC, deleting line breaks and keeping GS and printable characters is one filter.
    if (!keep_into(out, text)) return;

    // 1–3: ESC "[19~" becomes GS, then carriage returns and line feeds go. The replacement never
    // involves a line break, so one pass does both.
    constexpr std::string_view kEscGs = "\x1b[19~";
    std::string& s = work;
    s.resize(text.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // substr stops at the end of the text, so a sequence that is cut short merely compares
        // unequal and is left to step 4.
        if (c == kEsc && text.substr(i, kEscGs.size()) == kEscGs) {
            s[n++] = kGroupSeparator;
            i += kEscGs.size();
            continue;
        }
        if (c != '\r' && c != '\n') s[n++] = c;
        ++i;
    }
    s.resize(n);

    // 4: repeatedly the first ESC "[" up to the next "~" becomes one GS; without a "~" only ESC
    // and "[" go. Done in one left-to-right pass: `out` holds the finished prefix, which never
    // contains ESC "[" itself, but may end in ESCs that pair with a "[" that follows (also after
    // a deletion brings them together). Step 5 then filters `out` in place.
    out.resize(s.size());  // the pass only ever shortens the text
    std::size_t m = 0;
    std::size_t trailing_esc = 0;
    // Once a search finds no "~", none can turn up further right, and `i` only moves forward.
    // Remembering this keeps the pass linear for texts with many opening sequences.
    bool tilde_left = true;
    auto tilde_from = [&](std::size_t from) -> std::size_t {
        if (!tilde_left) return std::string::npos;
        const auto j = s.find('~', from);
        if (j == std::string::npos) tilde_left = false;
        return j;
    };
    for (std::size_t i = 0; i < s.size();) {
        // The partner ESC has already been copied to `out`, so it is taken back before the pair is
        // replaced or deleted.
        if (s[i] == '[' && trailing_esc > 0) {
            --m;  // the ESC that pairs with this "["
            --trailing_esc;
            if (const auto j = tilde_from(i); j != std::string::npos) {
                out[m++] = kGroupSeparator;
                trailing_esc = 0;
                i = j + 1;
            } else {
                i += 1;
            }
            continue;
        }
        if (s[i] == kEsc && i + 1 < s.size() && s[i + 1] == '[') {
            if (const auto j = tilde_from(i + 2); j != std::string::npos) {
                out[m++] = kGroupSeparator;
                // The GS now stands between any earlier ESC and what follows, so those ESCs can no
                // longer pair with a "[".
                trailing_esc = 0;
                i = j + 1;
            } else {
                // trailing_esc keeps its value, because the deletion moves the next character up
                // against the ESCs already written. With ESC ESC "[[X" and no "~", the inner pair
                // goes first, then the first ESC meets the second "[" and both go, which leaves
                // "X".
                i += 2;
            }
            continue;
        }
        out[m++] = s[i];
        trailing_esc = s[i] == kEsc ? trailing_esc + 1 : 0;
        ++i;
    }
    out.resize(m);
    // 5.
    work.swap(out);
    (void)keep_into(out, work);
}

}  // namespace

std::string keep_gs_and_printable(std::string_view text) {
    std::string out;
    (void)keep_into(out, text);
    return out;
}

std::string clean_scan_text(std::string_view text) {
    std::string out;
    std::string work;
    clean_into(out, work, text);
    return out;
}

// Builds its own DateMarks on each call, whereas parse_drug_item shares one across all fields of a
// scan. A `start` at or past the end gives text.size().
std::size_t variable_field_end(std::string_view text, std::size_t start,
                               const std::array<std::string_view, 3>& candidates) {
    DateMarks marks(text);
    return field_end(text, start, candidates, marks);
}

Result<std::chrono::year_month_day> parse_yymmdd(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != 6) return Error{"expected six digits YYMMDD"};
    if (!all_digits(text)) return Error{"input contains invalid characters"};
    const unsigned yy = two_digits(text, 0);
    const unsigned mm = two_digits(text, 2);
    const unsigned dd = two_digits(text, 4);
    const int yr = static_cast<int>(yy < 70 ? 2000 + yy : 1900 + yy);
    if (mm < 1 || mm > 12) return Error{"month out of range"};
    const year_month_day date{year{yr}, month{mm}, day{dd}};
    // ok() knows month lengths and leap years: "240229" passes and "230229" fails. Day 00 is
    // refused here as well.
    if (!date.ok()) return Error{"day out of range for the month"};
    return date;
}

Result<DrugItemDto> parse_drug_item(std::string_view raw) {
    const auto& log = drug_log();
    // Scans arrive one after another; the cleaned text reuses this thread's buffers.
    thread_local std::string text;
    thread_local std::string work;
    clean_into(text, work, raw);
    // Points into the thread's buffer, which the next call on this thread overwrites; every value
    // that leaves the function is therefore copied into its own string.
    const std::string_view t = text;

    // Without this test, "08470001234568" would be read as starting with the unknown identifier
    // "08" and end in a less helpful message about missing fields.
    if ((t.size() == 13 || t.size() == 14) && all_digits(t)) {
        return Error{fmt::format(
            "Cannot parse simple barcode '{}' as DrugItemDto. Simple barcodes only contain product "
            "code and lack required fields (expiry date, batch, serial number). Use "
            "ProductCode::parse() instead.",
            t)};
    }

    std::optional<ProductCode> product;
    std::optional<std::string> national;
    std::optional<std::string> serial;
    std::optional<std::string> batch;
    std::optional<std::chrono::year_month_day> expiry;
    // Made from the cleaned text, since it stores positions that are compared with `p`.
    DateMarks marks(t);

    std::size_t p = 0;
    // Fields may come in any order, and a repeated one replaces the earlier value.
    // "01084700012345681726123110LOT121A1B2C3" gives product "08470001234568", expiry 2026-12-31,
    // batch "LOT1", because "21" ends it, and serial "A1B2C3" up to the end of the text.
    while (true) {
        while (p < t.size() && t[p] == kGroupSeparator) ++p;
        if (p >= t.size() || t.size() - p < 2) break;
        // "712" is the only three-character identifier handled, so it has to be recognised before
        // two characters are cut.
        const std::size_t ai_len = starts_at(t, p, "712") ? 3 : 2;
        const std::string_view ai = t.substr(p, ai_len);
        p += ai_len;
        if (log->should_log(spdlog::level::debug)) DLOG_DEBUG(log, "Processing AI: {}", ai);
        const std::size_t left = t.size() - p;

        if (ai == "712") {
            if (left < 6)
                return Error{fmt::format("Invalid national number length at position {}", p)};
            national = std::string(t.substr(p, 6));
            p += 6;
        } else if (ai == "01") {
            if (left < 14) return Error{fmt::format("Invalid GTIN length at position {}", p)};
            auto code = ProductCode::parse(t.substr(p, 14));
            if (!code) return code.error();
            product = std::move(code).value();
            p += 14;
        } else if (ai == "17") {
            if (left < 6) return Error{fmt::format("Invalid expiry date length at position {}", p)};
            const auto six = t.substr(p, 6);
            auto date = parse_yymmdd(six);
            if (!date)
                return Error{
                    fmt::format("Failed to parse date '{}': {}", six, date.error().message)};
            expiry = *date;
            p += 6;
        } else if (ai == "10") {
            // "10" itself is not a candidate, so inside a batch it is data; the serial branch
            // leaves out "21" for the same reason. The field stops on a separator, which the top
            // of the loop skips, or directly on the next identifier.
            const auto e = field_end(t, p, {"17", "21", "712"}, marks);
            if (e == p) return Error{fmt::format("Empty batch number at position {}", p)};
            batch = std::string(t.substr(p, e - p));
            p = e;
        } else if (ai == "21") {
            const auto e = field_end(t, p, {"10", "17", "712"}, marks);
            if (e == p) return Error{fmt::format("Empty serial number at position {}", p)};
            serial = std::string(t.substr(p, e - p));
            p = e;
        } else {
            DLOG_WARN(log, "Unknown AI code: {}", ai);
            // The length of an unknown field cannot be told, so reading resumes at the next
            // separator. Without one, the rest is given up and the check after the loop names what
            // is missing.
            const auto gs = t.find(kGroupSeparator, p);
            if (gs == std::string_view::npos) break;
            p = gs;
        }
    }

    // A national code read from a "712" field takes precedence; the product code is used only when
    // there was none.
    if (product && !national && product->text().starts_with(kSpanishPrefix)) {
        auto rest = national_code_from_rest(
            std::string_view(product->text()).substr(kSpanishPrefix.size()));
        if (!rest) return rest.error();
        national = std::move(rest).value();
    }

    if (!(product && national && serial && batch && expiry)) {
        return Error{fmt::format(
            "Missing required fields - GTIN: {}, NTIN: {}, Serial: {}, Batch: {}, Expiry: {}",
            bool_text(product.has_value()), bool_text(national.has_value()),
            bool_text(serial.has_value()), bool_text(batch.has_value()),
            bool_text(expiry.has_value()))};
    }
    // The optionals may be dereferenced only because the check above has returned for any empty
    // one.
    return DrugItemDto{DrugCode{std::move(*product), std::move(*national)}, std::move(*serial),
                       std::move(*batch), *expiry};
}

std::string format_date(const std::chrono::year_month_day& date) {
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

void to_json(nlohmann::ordered_json& j, const ProductCode& code) {
    j = code.text();
}

void to_json(nlohmann::ordered_json& j, const DrugCode& code) {
    // Replaces whatever `j` held. Keys are written in the order of the assignments below, so
    // reordering these lines changes the JSON.
    j = nlohmann::ordered_json::object();
    j["product_code"] = code.product_code.text();
    j["national_number"] = code.national_number;
}

void to_json(nlohmann::ordered_json& j, const DrugItemDto& item) {
    j = nlohmann::ordered_json::object();
    // Goes through the DrugCode overload of to_json, which nlohmann finds by argument type, and so
    // nests an object.
    j["drug"] = item.drug;
    j["serial_number"] = item.serial_number;
    j["batch_number"] = item.batch_number;
    j["expire_at"] = format_date(item.expire_at);
}

void to_json(nlohmann::ordered_json& j, const ProductItemDto& item) {
    j = nlohmann::ordered_json::object();
    j["product_code"] = item.product_code.text();
    j["national_number"] = item.national_number;
    if (item.expire_at) {
        j["expire_at"] = format_date(*item.expire_at);
    } else {
        // The key stays in the object as null instead of being left out.
        j["expire_at"] = nullptr;
    }
}

}  // namespace dosario::model
