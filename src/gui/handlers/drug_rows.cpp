#include "gui/handlers/drug_rows.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "gui/wire/text_trim.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::handlers {

namespace {

constexpr std::uint32_t kUnreadableNumber = 123456;

// Whether `text` holds `part` (lower-case ASCII letters, no "k") in any case. Apart from the
// Kelvin sign, only ASCII letters lower-case to ASCII letters, so for such a `part` this finds
// what a search in the fully lower-cased text finds, without building that text for every row.
bool contains_ascii_any_case(std::string_view text, std::string_view part) {
    const auto same = [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

// The sample medicine's rows: a fixed price, registration number and set of indicators.
bool is_special(const common::DrugSearchResult& r) {
    return contains_ascii_any_case(r.trade_name, "voltaren") ||
           r.national_code == common::kSampleNationalCode;
}

std::string price_text(double price) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", price);
    std::string text(buffer);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string made_up_registration_number(std::uint32_t n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%05u", static_cast<unsigned>((n * 7U) % 100000U));
    return buffer;
}

// Indicators 1 to 44 of an ordinary row (index 0 is indicator 1).
std::array<bool, DrugRow::kIndicatorCount> indicators_for(std::uint32_t n, bool flag) {
    std::array<bool, DrugRow::kIndicatorCount> on{};
    auto set = [&on](std::size_t indicator, bool value) { on[indicator - 1] = value; };
    set(6, true);
    set(10, n % 4 == 0);
    set(14, n % 4 != 1);
    set(16, n % 4 == 0);
    set(17, n % 5 == 0);
    set(18, n % 2 == 0);
    set(19, n % 3 == 0);
    set(20, n % 12 == 0);
    set(21, n % 13 == 0);
    set(22, n % 6 == 0);
    set(23, n % 7 == 0);
    set(24, n % 8 == 0);
    set(25, n % 9 == 0);
    set(26, n % 11 == 0);
    set(27, n % 3 == 0);
    set(36, flag);
    set(37, n % 2 == 0);
    set(39, n % 3 != 1);
    set(40, n % 3 != 0);
    set(41, n % 7 == 0);
    set(43, n % 5 == 0);
    set(44, n % 10 == 0);
    return on;
}

// Indicators of the sample medicine's rows.
std::array<bool, DrugRow::kIndicatorCount> special_indicators(bool flag) {
    std::array<bool, DrugRow::kIndicatorCount> on{};
    for (std::size_t i : {6, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 37, 39, 40, 43}) {
        on[i - 1] = true;
    }
    on[36 - 1] = flag;
    return on;
}

}  // namespace

std::uint32_t national_number(std::string_view code) {
    if (code.empty()) return 0;
    std::string_view digits = code;
    if (digits.front() == '+') digits.remove_prefix(1);
    std::uint32_t n = 0;
    const auto* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, n, 10);
    if (digits.empty() || ec != std::errc() || ptr != end) return kUnreadableNumber;
    return n;
}

std::string lower_case(std::string_view text) {
    return model::to_lower_full(text);
}

std::string normalize_query(std::string_view query) {
    return lower_case(trim_unicode_space(query));
}

DrugRow drug_row(const common::DrugSearchResult& r) {
    const std::uint32_t n = national_number(r.national_code);
    const bool special = is_special(r);

    DrugRow row;
    std::string price;
    if (special) {
        price = price_text(2.42);
    } else if (r.category != "disease" && r.category != "active_ingredient") {
        price = price_text(static_cast<double>(n % 1350) / 100.0 + 1.5);
    }
    row.rate_class = (n % 2 == 1 && !special) ? "Reducida" : "Normal";
    row.product_kind = std::string(kProductKind);
    row.national_code = r.national_code;
    row.status = r.status;
    row.laboratory = r.laboratory;
    row.trade_name = r.trade_name;
    row.price_2 = price;
    row.price_3 = price;
    row.price_4 = price;
    row.presentation = r.presentation;
    row.registration_number = !r.registration_number.empty() ? r.registration_number
                              : special                      ? "55004"
                                                             : made_up_registration_number(n);
    row.price = std::move(price);
    row.category = r.category;
    row.medicine_type = r.kind;
    row.indicators = special ? special_indicators(r.search_flag) : indicators_for(n, r.search_flag);
    return row;
}

std::vector<DrugRow> drug_rows(const std::vector<common::DrugSearchResult>& results) {
    std::vector<DrugRow> rows;
    rows.reserve(results.size());
    for (const auto& r : results) rows.push_back(drug_row(r));
    return rows;
}

double price_value(std::string_view price) {
    std::string text(price);
    std::replace(text.begin(), text.end(), ',', '.');
    std::string_view number = text;
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value);
    // "nan" reads as a number that compares with nothing, which would break the ordering.
    if (number.empty() || ec != std::errc() || ptr != end || std::isnan(value)) return 0;
    return value;
}

bool drug_sort_before(std::string_view key, const DrugRow& a, const DrugRow& b) {
    if (key == "name_asc") return a.trade_name < b.trade_name;
    if (key == "name_desc") return b.trade_name < a.trade_name;
    if (key == "cn_asc") return a.national_code < b.national_code;
    if (key == "cn_desc") return b.national_code < a.national_code;
    if (key == "price_asc") return price_value(a.price) < price_value(b.price);
    if (key == "price_desc") return price_value(a.price) > price_value(b.price);
    return false;
}

void sort_drug_rows(std::string_view key, std::vector<DrugRow>& rows) {
    if (rows.size() < 2) return;
    const bool by_price = key == "price_asc" || key == "price_desc";
    if (!by_price) {
        if (key != "name_asc" && key != "name_desc" && key != "cn_asc" && key != "cn_desc") return;
        std::stable_sort(rows.begin(), rows.end(), [key](const DrugRow& a, const DrugRow& b) {
            return drug_sort_before(key, a, b);
        });
        return;
    }
    // Prices are read once per row, not once per comparison.
    std::vector<double> prices;
    prices.reserve(rows.size());
    for (const auto& r : rows) prices.push_back(price_value(r.price));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool ascending = key == "price_asc";
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ascending ? prices[a] < prices[b] : prices[a] > prices[b];
    });
    std::vector<DrugRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

}  // namespace dosario::gui::handlers
