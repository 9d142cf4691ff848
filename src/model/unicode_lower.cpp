#include "model/unicode_lower.hpp"

#include <algorithm>
#include <vector>

#include "model/unicode_lower_table.hpp"
#include "model/utf8.hpp"

namespace dosario::model {
namespace {

namespace t = unicode_tables;

constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kSmallSigma = 0x3C3;
constexpr char32_t kFinalSigma = 0x3C2;

template <std::size_t N>
bool in_ranges(const std::array<t::CodeRange, N>& ranges, char32_t cp) {
    auto it = std::upper_bound(ranges.begin(), ranges.end(), cp,
                               [](char32_t v, const t::CodeRange& r) { return v < r.first; });
    return it != ranges.begin() && cp <= std::prev(it)->last;
}

bool is_cased(char32_t cp) {
    return in_ranges(t::kCased, cp);
}
bool is_case_ignorable(char32_t cp) {
    return in_ranges(t::kCaseIgnorable, cp);
}

// Final_Sigma: a cased letter (past any case-ignorable ones) before, and none after.
bool final_sigma(const std::vector<char32_t>& cps, std::size_t i) {
    bool before = false;
    for (std::size_t j = i; j-- > 0;) {
        if (is_case_ignorable(cps[j])) continue;
        before = is_cased(cps[j]);
        break;
    }
    if (!before) return false;
    for (std::size_t j = i + 1; j < cps.size(); ++j) {
        if (is_case_ignorable(cps[j])) continue;
        return !is_cased(cps[j]);
    }
    return true;
}

void append_lower(std::string& out, char32_t cp) {
    auto single = std::lower_bound(t::kLowerSingles.begin(), t::kLowerSingles.end(), cp,
                                   [](const t::CaseMapping& m, char32_t v) { return m.from < v; });
    if (single != t::kLowerSingles.end() && single->from == cp) {
        append_utf8(out, single->to);
        return;
    }
    for (const auto& e : t::kLowerExpansions) {
        if (e.from != cp) continue;
        for (char32_t c : e.to) append_utf8(out, c);
        return;
    }
    append_utf8(out, cp);
}

}  // namespace

std::string to_lower_full(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Plain ASCII, the usual case, needs no decoding.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
        return out;
    }
    std::vector<char32_t> cps;
    cps.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto ch = decode_utf8_at(text, pos);
        cps.push_back(ch.code_point);
        pos += ch.length;
    }
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == kCapitalSigma) {
            append_utf8(out, final_sigma(cps, i) ? kFinalSigma : kSmallSigma);
        } else {
            append_lower(out, cps[i]);
        }
    }
    return out;
}

}  // namespace dosario::model
