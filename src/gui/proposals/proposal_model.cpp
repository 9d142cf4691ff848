#include "gui/proposals/proposal_model.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <string>

#include "model/unicode_lower.hpp"

namespace dosario::gui::proposals {
namespace {

struct SampleProduct {
    const char* code;
    const char* description;
    const char* equivalent;
    const char* second_equivalent;
    const char* customer;
    std::int32_t units;
    std::int32_t stock;
    std::int32_t equivalents;
};

const std::array<SampleProduct, 10> kProducts{{
    {"712345", "Paracetamol 1g Comprimidos", "Efferalgan 1g", "Gelocatil 1g", "Sra. Martínez", 5, 2,
     8},
    {"698712", "Ibuprofeno 600mg Sobres", "Espidifen 600", "Saetil 600", "Sr. Gómez", 3, 0, 5},
    {"654321", "Amoxicilina 500mg Cápsulas", "", "Amoxigobens", "Sra. Navarro", 10, 4, 3},
    {"887654", "Omeprazol 20mg Cápsulas", "Losec 20", "Omeprazol Kern", "Sr. Ruiz", 2, 7, 12},
    {"556789", "Atorvastatina 40mg Comprimidos", "Cardyl 40", "Atorvastatina Cinfa", "Sra. Herrera",
     1, 3, 6},
    {"332211", "Aspirina 500mg Comprimidos", "Aspirina C", "Aspirina Masticable", "Sr. Castillo", 8,
     15, 10},
    {"445566", "Loratadina 10mg Comprimidos", "Claritin 10", "Loratadina Cinfa", "Sra. Ortega", 4,
     5, 4},
    {"778899", "Ciprofloxacino 500mg Comprimidos", "Baycip 500", "Ciprofloxacino Kern",
     "Sr. Delgado", 6, 1, 7},
    {"112233", "Metformina 850mg Comprimidos", "Dianben 850", "Metformina Sandoz", "Sra. Molina",
     12, 10, 15},
    {"998877", "Simvastatina 20mg Comprimidos", "Zocor 20", "Simvastatina Kern", "Sr. Vidal", 5, 8,
     9},
}};

const std::array<const char*, 10> kLaboratories{"Cinfa", "Kern Pharma", "Mylan", "Sandoz",
                                                "Teva",  "Normon",      "Bayer", "Ratiopharm",
                                                "Stada", "Alter"};
const std::array<const char*, 10> kPrices{"3,50 €", "5,20 €", "8,15 €", "2,90 €", "12,45 €",
                                          "1,80 €", "6,70 €", "4,35 €", "9,00 €", "7,25 €"};
const std::array<const char*, 10> kDates{"28/05/2026", "25/05/2026", "20/05/2026", "15/05/2026",
                                         "10/05/2026", "05/05/2026", "30/04/2026", "22/04/2026",
                                         "18/04/2026", "12/04/2026"};

constexpr int kSampleLines = 125;

std::string zero_padded(long long value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The compared value of a line key: a text or an integer.
enum class KeyKind { Text, Integer, None };

KeyKind line_key(std::string_view key, const ProposalLine& l, std::string_view& text,
                 std::int32_t& number) {
    if (key == "cn") return text = l.code, KeyKind::Text;
    if (key == "description") return text = l.description, KeyKind::Text;
    if (key == "equivalent_substitute") return text = l.equivalent_substitute, KeyKind::Text;
    if (key == "best_selling_equivalent") return text = l.best_selling_equivalent, KeyKind::Text;
    if (key == "highest_margin_equivalent") {
        return text = l.highest_margin_equivalent, KeyKind::Text;
    }
    if (key == "customer_taking") return text = l.customer_taking, KeyKind::Text;
    if (key == "units_to_order") return number = l.units_to_order, KeyKind::Integer;
    if (key == "stock") return number = l.stock, KeyKind::Integer;
    if (key == "total_equivalents") return number = l.total_equivalents, KeyKind::Integer;
    return KeyKind::None;
}

// Byte-wise comparison of UTF-8 texts (unsigned bytes, shorter first on a common prefix).
int compare_bytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);  // char_traits<char>::compare orders as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool placed_before(int comparison, bool ascending) {
    return ascending ? comparison < 0 : comparison > 0;
}

ProposalLine* first_line(std::vector<ProposalLine>& lines, std::string_view code) {
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const ProposalLine& l) { return l.code == code; });
    return it == lines.end() ? nullptr : &*it;
}

bool in_range(std::int32_t index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

ProposalLineKeys proposal_line_keys(const ProposalLine& line) {
    return {model::to_lower_full(line.description),
            model::to_lower_full(line.code),
            model::to_lower_full(line.equivalent_substitute),
            model::to_lower_full(line.best_selling_equivalent),
            model::to_lower_full(line.highest_margin_equivalent),
            model::to_lower_full(line.customer_taking)};
}

ProposalSearchKeys proposal_search_keys(const std::vector<ProposalGroup>& groups) {
    ProposalSearchKeys keys;
    keys.reserve(groups.size());
    for (const auto& group : groups) {
        auto& lines = keys.emplace_back();
        lines.reserve(group.lines.size());
        for (const auto& line : group.lines) lines.push_back(proposal_line_keys(line));
    }
    return keys;
}

ProposalGroup build_sample_proposal() {
    ProposalGroup group{"10:30:15 30/05/2026", "PROP-001", {}, true};
    group.lines.reserve(kSampleLines);
    for (int i = 0; i < kSampleLines; ++i) {
        const auto p = static_cast<std::size_t>(i % 10);
        const SampleProduct& product = kProducts[p];
        ProposalLine line;
        line.code = zero_padded(std::stoll(product.code) + 7LL * i, 6);
        line.description =
            std::string(product.description) + " [Lote " + std::to_string(i / 10 + 1) + "]";
        line.equivalent_substitute = product.equivalent;
        line.best_selling_equivalent = product.equivalent;
        line.highest_margin_equivalent = product.second_equivalent;
        line.customer_taking = product.customer;
        line.laboratory = kLaboratories[p];
        line.pvp = kPrices[p];
        line.last_purchase_date = kDates[p];
        line.units_to_order = product.units + i % 3;
        line.stock = i % 7 == 0 ? 0 : product.stock + i % 5;
        line.total_equivalents = product.equivalents + i % 4;
        group.lines.push_back(std::move(line));
    }
    return group;
}

bool proposal_row_compare(std::string_view key, bool ascending, const ProposalLine& a,
                          const ProposalLine& b) {
    std::string_view ta, tb;
    std::int32_t na = 0, nb = 0;
    switch (line_key(key, a, ta, na)) {
        case KeyKind::Text:
            (void)line_key(key, b, tb, nb);
            return placed_before(compare_bytes(ta, tb), ascending);
        case KeyKind::Integer:
            (void)line_key(key, b, tb, nb);
            return placed_before(na < nb ? -1 : (na > nb ? 1 : 0), ascending);
        case KeyKind::None:
            break;
    }
    return false;
}

bool proposal_group_compare(std::string_view key, bool ascending, const ProposalGroup& a,
                            const ProposalGroup& b) {
    if (key == "proposal_number")
        return placed_before(compare_bytes(a.number, b.number), ascending);
    if (key == "proposal_date")
        return placed_before(compare_bytes(a.created, b.created), ascending);
    return false;
}

std::int32_t parse_units_text(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    // Read with the sign so that the most negative value fits.
    const std::string signed_digits = (negative ? "-" : "") + std::string(digits);
    std::int32_t value = 0;
    const auto [end, ec] =
        std::from_chars(signed_digits.data(), signed_digits.data() + signed_digits.size(), value);
    if (ec != std::errc() || end != signed_digits.data() + signed_digits.size()) return 0;
    return value;
}

void ProposalModel::replace_proposal_groups(std::vector<ProposalGroup> groups) {
    groups_ = std::move(groups);
    keys_ = proposal_search_keys(groups_);
}

std::string ProposalModel::find_line_description(std::string_view code) const {
    for (const auto& group : groups_) {
        for (const auto& line : group.lines) {
            if (line.code == code) return line.description;
        }
    }
    return {};
}

std::string ProposalModel::remove_proposal_line(std::string_view code) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        auto& lines = groups_[g].lines;
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const ProposalLine& l) { return l.code == code; });
        if (it == lines.end()) continue;
        std::string description = std::move(it->description);
        keys_[g].erase(keys_[g].begin() + (it - lines.begin()));
        lines.erase(it);
        return description;
    }
    return {};
}

void ProposalModel::sort_proposal_groups(std::string_view key, bool ascending) {
    stable_sort_with(groups_, keys_, [&](const ProposalGroup& a, const ProposalGroup& b) {
        return proposal_group_compare(key, ascending, a, b);
    });
}

void ProposalModel::sort_proposal_lines(std::string_view key, bool ascending) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        stable_sort_with(groups_[g].lines, keys_[g],
                         [&](const ProposalLine& a, const ProposalLine& b) {
                             return proposal_row_compare(key, ascending, a, b);
                         });
    }
}

void ProposalModel::set_line_units(std::int32_t index, std::string_view code, std::int32_t value) {
    if (!in_range(index, groups_.size())) return;
    if (auto* line = first_line(groups_[static_cast<std::size_t>(index)].lines, code)) {
        line->units_to_order = value;
    }
}

void ProposalModel::toggle_expanded(std::int32_t index) {
    if (!in_range(index, groups_.size())) return;
    auto& group = groups_[static_cast<std::size_t>(index)];
    group.expanded = !group.expanded;
}

}  // namespace dosario::gui::proposals
