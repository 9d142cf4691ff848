#pragma once
// The flattened rows of the proposal tables (headers, sub-headers, items, ellipses), the
// proposal search rule, and the row-level edits that need no rebuild.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/proposals/proposal_model.hpp"
#include "gui/ui/models/rows.hpp"

namespace dosario::gui::proposals {

/// @brief Paging of the detailed form: read before a rebuild, the figures written by it.
struct ProposalPaging {
    std::int32_t page = 1;        ///< in: the page asked for; out: the page shown (in range)
    std::int32_t page_size = 10;  ///< lines per page; below 2 counts as 1
    // Outputs, set only when the detailed form pages an expanded proposal.
    bool paged = false;
    std::int32_t total_lines = 0;
    std::int32_t total_pages = 1;
    std::vector<PageButton> buttons;
};

/// @brief Whether `line` matches `search` (already lower-cased): empty matches every line;
/// else a substring of the lower-cased description, code, equivalent, best-selling and
/// highest-margin equivalents or customer, tried in that order.
[[nodiscard]] bool proposal_line_matches(const ProposalLine& line, std::string_view search);

/// @brief `proposal_line_matches` with the line's lower-cased texts already at hand.
[[nodiscard]] bool proposal_line_matches(const ProposalLineKeys& keys, std::string_view search);

/// @brief Copies of the lines of every proposal, in order, that match `search` (lower-cased).
[[nodiscard]] std::vector<ProposalLine> collect_matching_proposal_lines(
    const std::vector<ProposalGroup>& groups, std::string_view search);

/// @brief `collect_matching_proposal_lines` with the lines' search keys made beforehand.
[[nodiscard]] std::vector<ProposalLine> collect_matching_proposal_lines(
    const std::vector<ProposalGroup>& groups, const ProposalSearchKeys& keys,
    std::string_view search);

/// @brief The rows of the proposal table. `detailed` chooses the searched and paged form (with
/// `search` lower-cased); otherwise the compact form shows three lines per proposal.
[[nodiscard]] std::vector<ProposalRow> build_proposal_rows(const std::vector<ProposalGroup>& groups,
                                                           bool detailed, std::string_view search,
                                                           ProposalPaging& paging);

/// @brief `build_proposal_rows` with the lines' search keys made beforehand (`keys` as
/// `proposal_search_keys(groups)` gives them).
[[nodiscard]] std::vector<ProposalRow> build_proposal_rows(const std::vector<ProposalGroup>& groups,
                                                           const ProposalSearchKeys& keys,
                                                           bool detailed, std::string_view search,
                                                           ProposalPaging& paging);

/// @brief The index of the first item row of proposal `group` with this code, if any.
[[nodiscard]] std::optional<std::size_t> find_item_row(const std::vector<ProposalRow>& rows,
                                                       std::int32_t group, std::string_view code);

/// @brief The code of the nearest item row after (or before) the item row of `code` in
/// proposal `group`; nothing when there is no such row or nothing lies that way.
[[nodiscard]] std::optional<std::string> adjacent_item_code(const std::vector<ProposalRow>& rows,
                                                            std::string_view code,
                                                            std::int32_t group, bool forward);

}  // namespace dosario::gui::proposals
