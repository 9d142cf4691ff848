#pragma once
// The order-proposal model: proposals with their product lines, the sample proposal, and the
// edits the proposal screens make (remove, sort, units, expand).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dosario::gui::proposals {

/// @brief One product line of a proposal; every text is ready for display.
struct ProposalLine {
    std::string code{};  ///< national code, six digits; identifies the line
    std::string description{};
    std::string equivalent_substitute{};  ///< may be empty
    std::string best_selling_equivalent{};
    std::string highest_margin_equivalent{};
    std::string customer_taking{};
    std::string laboratory{};
    std::string pvp{};                 ///< retail price, e.g. "3,50 €"
    std::string last_purchase_date{};  ///< dd/mm/yyyy
    std::int32_t units_to_order = 0;
    std::int32_t stock = 0;
    std::int32_t total_equivalents = 0;
    friend bool operator==(const ProposalLine&, const ProposalLine&) = default;
};

/// @brief The lower-cased texts of one line that the proposal search reads, made once per line.
struct ProposalLineKeys {
    std::string description{};
    std::string code{};
    std::string equivalent_substitute{};
    std::string best_selling_equivalent{};
    std::string highest_margin_equivalent{};
    std::string customer_taking{};
    friend bool operator==(const ProposalLineKeys&, const ProposalLineKeys&) = default;
};

[[nodiscard]] ProposalLineKeys proposal_line_keys(const ProposalLine& line);

/// @brief One order proposal: its header texts and its lines in display order.
struct ProposalGroup {
    std::string created{};  ///< "hh:mm:ss dd/mm/yyyy"
    std::string number{};   ///< e.g. "PROP-001"
    std::vector<ProposalLine> lines{};
    bool expanded = true;
    friend bool operator==(const ProposalGroup&, const ProposalGroup&) = default;
};

/// @brief The search keys of every line of every proposal: `keys[g][i]` of `groups[g].lines[i]`.
using ProposalSearchKeys = std::vector<std::vector<ProposalLineKeys>>;

[[nodiscard]] ProposalSearchKeys proposal_search_keys(const std::vector<ProposalGroup>& groups);

/// @brief The one sample proposal "PROP-001": 125 lines built from ten sample products.
[[nodiscard]] ProposalGroup build_sample_proposal();

/// @brief Whether line `a` goes before line `b` when sorting by the column `key`; false for
/// every pair when the column is not sortable.
[[nodiscard]] bool proposal_row_compare(std::string_view key, bool ascending, const ProposalLine& a,
                                        const ProposalLine& b);

/// @brief Puts `items` in the order `order` gives (`order[k]` is the position, before, of the item
/// that goes to position k; a permutation of the positions), each item moved once into place.
template <class Item>
void apply_order(std::vector<Item>& items, const std::vector<std::size_t>& order) {
    std::vector<Item> in_order;
    in_order.reserve(items.size());
    for (const std::size_t i : order) in_order.push_back(std::move(items[i]));
    items = std::move(in_order);
}

/// @brief Stable sort of `items` by `before`, with `companions` (one per item) put in the same
/// order: the positions are sorted, then each item and its companion is moved once into place.
template <class Item, class Companion, class Before>
void stable_sort_with(std::vector<Item>& items, std::vector<Companion>& companions, Before before) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return before(items[a], items[b]); });
    apply_order(items, order);
    apply_order(companions, order);
}

/// @brief The positions of `lines` in the order of a stable sort by the column `key`, with the
/// comparison chosen once for the column (as proposal_row_compare compares); nullopt when the
/// column is not sortable, which leaves the lines as they are.
[[nodiscard]] std::optional<std::vector<std::size_t>> proposal_line_order(
    const std::vector<ProposalLine>& lines, std::string_view key, bool ascending);

/// @brief As proposal_row_compare, for proposals (`proposal_number`, `proposal_date`).
[[nodiscard]] bool proposal_group_compare(std::string_view key, bool ascending,
                                          const ProposalGroup& a, const ProposalGroup& b);

/// @brief Reads a typed units value: an optional sign then decimal digits within the 32-bit
/// range; anything else gives 0.
[[nodiscard]] std::int32_t parse_units_text(std::string_view text);

/// @brief The proposals of the screens, in display order, with their lines' search keys (made
/// when the proposals are replaced, kept in step through every edit). Used on the UI thread only.
class ProposalModel final {
  public:
    [[nodiscard]] const std::vector<ProposalGroup>& groups() const noexcept { return groups_; }
    /// `search_keys()[g][i]` belongs to `groups()[g].lines[i]`.
    [[nodiscard]] const ProposalSearchKeys& search_keys() const noexcept { return keys_; }
    void replace_proposal_groups(std::vector<ProposalGroup> groups);

    /// The description of the first line with exactly this code; "" when there is none.
    [[nodiscard]] std::string find_line_description(std::string_view code) const;
    /// Removes the first line with exactly this code; its description, or "" when none.
    std::string remove_proposal_line(std::string_view code);
    /// Stable sort of the proposals by a proposal key.
    void sort_proposal_groups(std::string_view key, bool ascending);
    /// Stable sort of each proposal's lines by a line key; lines stay in their proposal.
    void sort_proposal_lines(std::string_view key, bool ascending);
    /// Sets the units of the first line with the code in proposal `index` (when in range).
    void set_line_units(std::int32_t index, std::string_view code, std::int32_t value);
    /// Flips whether proposal `index` shows its lines (when in range).
    void toggle_expanded(std::int32_t index);

  private:
    std::vector<ProposalGroup> groups_;
    ProposalSearchKeys keys_;
};

}  // namespace dosario::gui::proposals
