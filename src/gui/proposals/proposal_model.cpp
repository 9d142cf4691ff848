/*
 * Keeps order proposals and the lower-cased search keys of their lines as two parallel nested
 * vectors, so an edit that moves or removes a line must do the same to its keys. A sort maps the
 * column name to a field, orders positions rather than items, and applies that one order to both
 * vectors. Units and the expanded flag are in no key, so changing them touches the proposals
 * alone.
 */
#include "gui/proposals/proposal_model.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <string>
#include <type_traits>
#include <variant>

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

// Laboratories, prices and dates are read with the same index as kProducts, so entry 3 of each
// belongs to product 3. A list with fewer than ten entries would be filled up with null pointers,
// which std::string cannot be assigned from.
const std::array<const char*, 10> kLaboratories{"Cinfa", "Kern Pharma", "Mylan", "Sandoz",
                                                "Teva",  "Normon",      "Bayer", "Ratiopharm",
                                                "Stada", "Alter"};
const std::array<const char*, 10> kPrices{"3,50 €", "5,20 €", "8,15 €", "2,90 €", "12,45 €",
                                          "1,80 €", "6,70 €", "4,35 €", "9,00 €", "7,25 €"};
const std::array<const char*, 10> kDates{"28/05/2026", "25/05/2026", "20/05/2026", "15/05/2026",
                                         "10/05/2026", "05/05/2026", "30/04/2026", "22/04/2026",
                                         "18/04/2026", "12/04/2026"};

constexpr int kSampleLines = 125;

// Pads on the left and never cuts: with width 6, 1234 gives 001234, while a number of seven digits
// stays whole.
std::string zero_padded(long long value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The field a line column sorts by: a text (compared byte-wise) or an integer; none when the
// column is not sortable.
using LineField =
    std::variant<std::monostate, std::string ProposalLine::*, std::int32_t ProposalLine::*>;

// Decides which columns sort: proposal_row_compare and proposal_line_order both start here, so
// they accept the same keys. Laboratory, price and purchase date have no entry and give monostate.
LineField line_field(std::string_view key) {
    if (key == "cn") return &ProposalLine::code;
    if (key == "description") return &ProposalLine::description;
    if (key == "equivalent_substitute") return &ProposalLine::equivalent_substitute;
    if (key == "best_selling_equivalent") return &ProposalLine::best_selling_equivalent;
    if (key == "highest_margin_equivalent") return &ProposalLine::highest_margin_equivalent;
    if (key == "customer_taking") return &ProposalLine::customer_taking;
    if (key == "units_to_order") return &ProposalLine::units_to_order;
    if (key == "stock") return &ProposalLine::stock;
    if (key == "total_equivalents") return &ProposalLine::total_equivalents;
    return std::monostate{};
}

// Stable sort of the positions `order` of `lines` by one field, the direction chosen once: texts
// compare byte-wise as compare_bytes does (std::string's < is char_traits<char>::compare, then
// the shorter first), integers as numbers.
template <class Field>
void sort_positions(std::vector<std::size_t>& order, const std::vector<ProposalLine>& lines,
                    Field ProposalLine::*field, bool ascending) {
    const ProposalLine* l = lines.data();
    if (ascending) {
        std::stable_sort(order.begin(), order.end(), [l, field](std::size_t a, std::size_t b) {
            return l[a].*field < l[b].*field;
        });
    } else {
        // Swapping the operands, rather than reversing an ascending result, keeps ties in their
        // earlier order: stocks 3, 5, 3 give positions 1, 0, 2, where a reversal would give 1, 2,
        // 0.
        std::stable_sort(order.begin(), order.end(), [l, field](std::size_t a, std::size_t b) {
            return l[b].*field < l[a].*field;
        });
    }
}

// Byte-wise comparison of UTF-8 texts (unsigned bytes, shorter first on a common prefix).
int compare_bytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);  // char_traits<char>::compare orders as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Equal items give false in both directions, as the strict ordering of std::stable_sort requires;
// a <= here would break it.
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

// The values are matched to ProposalLineKeys by position, description before code, unlike the
// order in ProposalLine. Every field is a string, so a swapped pair would still compile and put
// texts under the wrong key.
ProposalLineKeys proposal_line_keys(const ProposalLine& line) {
    return {model::to_lower_full(line.description),
            model::to_lower_full(line.code),
            model::to_lower_full(line.equivalent_substitute),
            model::to_lower_full(line.best_selling_equivalent),
            model::to_lower_full(line.highest_margin_equivalent),
            model::to_lower_full(line.customer_taking)};
}

// A proposal without lines still gets its own empty inner vector; skipping it would shift the keys
// of the proposals after it.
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
    return std::visit(
        [&](auto field) {
            // std::visit compiles this body for each alternative, and monostate cannot be used as
            // a member pointer, so the branches must be if constexpr. An unsortable key makes
            // every pair equal.
            if constexpr (std::is_same_v<decltype(field), std::monostate>) {
                return false;
            } else if constexpr (std::is_same_v<decltype(field), std::string ProposalLine::*>) {
                return placed_before(compare_bytes(a.*field, b.*field), ascending);
            } else {
                // Two comparisons instead of a subtraction, which could overflow for figures far
                // apart.
                return placed_before(a.*field < b.*field ? -1 : (a.*field > b.*field ? 1 : 0),
                                     ascending);
            }
        },
        line_field(key));
}

std::optional<std::vector<std::size_t>> proposal_line_order(const std::vector<ProposalLine>& lines,
                                                            std::string_view key, bool ascending) {
    const LineField field = line_field(key);
    if (std::holds_alternative<std::monostate>(field)) return std::nullopt;
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::visit(
        [&](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                sort_positions(order, lines, member, ascending);
            }
        },
        field);
    return order;
}

bool proposal_group_compare(std::string_view key, bool ascending, const ProposalGroup& a,
                            const ProposalGroup& b) {
    if (key == "proposal_number")
        return placed_before(compare_bytes(a.number, b.number), ascending);
    if (key == "proposal_date")
        return placed_before(compare_bytes(a.created, b.created), ascending);
    // With an unknown key no proposal goes before another, so a stable sort leaves them in place.
    return false;
}

std::int32_t parse_units_text(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Covers an empty text, a lone sign, a second sign, spaces and decimal points; the result 0
    // looks the same as a typed 0.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    // Read with the sign so that the most negative value fits.
    const std::string signed_digits = (negative ? "-" : "") + std::string(digits);
    std::int32_t value = 0;
    const auto [end, ec] =
        std::from_chars(signed_digits.data(), signed_digits.data() + signed_digits.size(), value);
    // A value outside the 32-bit range is not clamped: 2147483648 gives 0, while -2147483648 is
    // read as it stands.
    if (ec != std::errc() || end != signed_digits.data() + signed_digits.size()) return 0;
    return value;
}

void ProposalModel::replace_proposal_groups(std::vector<ProposalGroup> groups) {
    groups_ = std::move(groups);
    // Must read groups_, not the parameter, which has been moved from by now.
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

// Stops after one removal, so a second line with the same code stays, and so does a proposal that
// loses its last line. An empty result can also come from a removed line whose description was
// empty.
std::string ProposalModel::remove_proposal_line(std::string_view code) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        auto& lines = groups_[g].lines;
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const ProposalLine& l) { return l.code == code; });
        if (it == lines.end()) continue;
        // The order of these steps counts: the text is moved out while the line exists, and the
        // key is erased while `it` can still give the offset, since lines.erase invalidates it.
        std::string description = std::move(it->description);
        keys_[g].erase(keys_[g].begin() + (it - lines.begin()));
        lines.erase(it);
        return description;
    }
    return {};
}

void ProposalModel::sort_proposal_groups(std::string_view key, bool ascending) {
    // The inner key vectors travel whole with their proposal. Positions change here, so an index
    // taken before the sort may afterwards name another proposal.
    stable_sort_with(groups_, keys_, [&](const ProposalGroup& a, const ProposalGroup& b) {
        return proposal_group_compare(key, ascending, a, b);
    });
}

void ProposalModel::sort_proposal_lines(std::string_view key, bool ascending) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        // Each proposal gets an order of its own. Whether there is one depends on the key alone,
        // so the return below happens at the first proposal, before anything has moved.
        const auto order = proposal_line_order(groups_[g].lines, key, ascending);
        if (!order) return;  // no column to sort by: every proposal stays as it is
        apply_order(groups_[g].lines, *order);
        apply_order(keys_[g], *order);
    }
}

// `index` is the proposal's present position; one out of range, or an unknown code, changes
// nothing. The value is stored as given, and lines sorted by units are not sorted again.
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
