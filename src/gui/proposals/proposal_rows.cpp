/*
 * Flattens proposals into one list of rows: a header for each, then, when it is expanded, a
 * sub-header and its items. The detailed form filters lines by the search text and pages them
 * through ProposalPaging, which it reads and writes; the compact form ignores both and ends a long
 * proposal with an ellipsis row. The row lookups work on the finished list, so they see only lines
 * that got a row.
 */
#include "gui/proposals/proposal_rows.hpp"

#include <algorithm>

#include "gui/lists/page_buttons.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::proposals {
namespace {

constexpr std::size_t kCompactLines = 3;

// Lower-cases the field on each call but not `search`, so a search text with a capital letter
// would match nothing here.
bool contains_lowered(std::string_view field, std::string_view search) {
    return model::to_lower_full(field).find(search) != std::string::npos;
}

bool contains(std::string_view key, std::string_view search) {
    return key.find(search) != std::string_view::npos;
}

ProposalRow header_row(const ProposalGroup& group, std::int32_t index, std::int32_t count) {
    ProposalRow row;
    row.kind = "header";
    row.proposal_created = group.created;
    row.proposal_number = group.number;
    row.group_index = index;
    row.line_count = count;
    row.expanded = group.expanded;
    return row;
}

ProposalRow subheader_row(std::int32_t index) {
    ProposalRow row;
    row.kind = "subheader";
    row.group_index = index;
    return row;
}

ProposalRow item_row(const ProposalLine& line, std::int32_t index, std::int32_t position) {
    ProposalRow row;
    row.kind = "item";
    row.code = line.code;
    row.description = line.description;
    row.equivalent_substitute = line.equivalent_substitute;
    row.best_selling_equivalent = line.best_selling_equivalent;
    row.highest_margin_equivalent = line.highest_margin_equivalent;
    row.customer_taking = line.customer_taking;
    row.laboratory = line.laboratory;
    row.pvp = line.pvp;
    row.last_purchase_date = line.last_purchase_date;
    row.position = position;
    row.group_index = index;
    row.stock = line.stock;
    row.total_equivalents = line.total_equivalents;
    row.units_to_order = line.units_to_order;
    return row;
}

ProposalRow ellipsis_row(std::int32_t index, std::int32_t hidden) {
    ProposalRow row;
    row.kind = "ellipsis";
    row.group_index = index;
    row.hidden_count = hidden;
    return row;
}

// Pages the candidate lines of one expanded proposal; gives the range of the page shown.
std::pair<std::size_t, std::size_t> page_range(std::size_t count, ProposalPaging& paging) {
    const std::int32_t size = paging.page_size < 2 ? 1 : paging.page_size;
    const std::int32_t pages = page_count(static_cast<std::int64_t>(count), size);
    paging.paged = true;
    paging.total_lines = static_cast<std::int32_t>(count);
    paging.total_pages = pages;
    // std::clamp needs an upper bound of at least 1, so page_count has to give 1 or more even when
    // nothing matched. The page is corrected before the buttons and the range are worked out from
    // it.
    paging.page = std::clamp(paging.page, 1, pages);
    paging.buttons = page_buttons(pages, paging.page);
    // The cast comes before the multiplication, so the product is formed in std::size_t. With 23
    // lines, size 10 and page 3 the range is 20 to 23, its end not included.
    const std::size_t start = std::min(static_cast<std::size_t>(paging.page - 1) * size, count);
    return {start, std::min(start + static_cast<std::size_t>(size), count)};
}

}  // namespace

bool proposal_line_matches(const ProposalLine& line, std::string_view search) {
    if (search.empty()) return true;
    return contains_lowered(line.description, search) || contains_lowered(line.code, search) ||
           contains_lowered(line.equivalent_substitute, search) ||
           contains_lowered(line.best_selling_equivalent, search) ||
           contains_lowered(line.highest_margin_equivalent, search) ||
           contains_lowered(line.customer_taking, search);
}

// Has to test the same fields as the overload above, or the keyed and unkeyed tables would show
// different lines for one search.
bool proposal_line_matches(const ProposalLineKeys& keys, std::string_view search) {
    if (search.empty()) return true;
    return contains(keys.description, search) || contains(keys.code, search) ||
           contains(keys.equivalent_substitute, search) ||
           contains(keys.best_selling_equivalent, search) ||
           contains(keys.highest_margin_equivalent, search) ||
           contains(keys.customer_taking, search);
}

// Collapsed proposals are searched as well, as `expanded` is not read here.
std::vector<ProposalLine> collect_matching_proposal_lines(const std::vector<ProposalGroup>& groups,
                                                          std::string_view search) {
    std::vector<ProposalLine> out;
    out.reserve(4);
    for (const auto& group : groups) {
        for (const auto& line : group.lines) {
            if (proposal_line_matches(line, search)) out.push_back(line);
        }
    }
    return out;
}

std::vector<ProposalLine> collect_matching_proposal_lines(const std::vector<ProposalGroup>& groups,
                                                          const ProposalSearchKeys& keys,
                                                          std::string_view search) {
    std::vector<ProposalLine> out;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t i = 0; i < groups[g].lines.size(); ++i) {
            // `keys` is indexed without a check, so it must have the shape of `groups`: one inner
            // vector per proposal, one entry per line.
            if (proposal_line_matches(keys[g][i], search)) out.push_back(groups[g].lines[i]);
        }
    }
    return out;
}

namespace {

// The rows of the table, with `matches(g, i)` telling whether line i of proposal g is searched
// for in the detailed form.
template <class Matches>
std::vector<ProposalRow> rows_of(const std::vector<ProposalGroup>& groups, bool detailed,
                                 ProposalPaging& paging, Matches matches) {
    std::vector<ProposalRow> rows;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const auto& group = groups[k];
        const auto index = static_cast<std::int32_t>(k);
        std::vector<const ProposalLine*> candidates;
        candidates.reserve(group.lines.size());
        for (std::size_t i = 0; i < group.lines.size(); ++i) {
            // In the compact form `matches` is not called and every line is a candidate, so the
            // header counts the whole proposal; in the detailed form it counts the matches across
            // all pages.
            if (!detailed || matches(k, i)) candidates.push_back(&group.lines[i]);
        }
        rows.push_back(header_row(group, index, static_cast<std::int32_t>(candidates.size())));
        // A collapsed proposal still has its header and count, but leaves `paging` untouched.
        // Nothing here sets `paged` back to false, so the caller must start from false to learn
        // whether paging took place.
        if (!group.expanded) continue;
        rows.push_back(subheader_row(index));
        if (detailed) {
            const auto [first, last] = page_range(candidates.size(), paging);
            for (std::size_t i = first; i < last; ++i) {
                // `i` runs over the candidates, not the page, so numbering goes on across pages:
                // with size 10, page 2 starts at position 11.
                rows.push_back(item_row(*candidates[i], index, static_cast<std::int32_t>(i + 1)));
            }
        } else {
            const std::size_t shown = std::min(group.lines.size(), kCompactLines);
            for (std::size_t i = 0; i < shown; ++i) {
                rows.push_back(item_row(group.lines[i], index, static_cast<std::int32_t>(i + 1)));
            }
            // Three lines give no ellipsis; five give three items and an ellipsis with a hidden
            // count of 2.
            if (group.lines.size() > kCompactLines) {
                rows.push_back(
                    ellipsis_row(index, static_cast<std::int32_t>(group.lines.size() - shown)));
            }
        }
    }
    return rows;
}

}  // namespace

std::vector<ProposalRow> build_proposal_rows(const std::vector<ProposalGroup>& groups,
                                             bool detailed, std::string_view search,
                                             ProposalPaging& paging) {
    return rows_of(groups, detailed, paging, [&](std::size_t g, std::size_t i) {
        return proposal_line_matches(groups[g].lines[i], search);
    });
}

std::vector<ProposalRow> build_proposal_rows(const std::vector<ProposalGroup>& groups,
                                             const ProposalSearchKeys& keys, bool detailed,
                                             std::string_view search, ProposalPaging& paging) {
    return rows_of(groups, detailed, paging, [&](std::size_t g, std::size_t i) {
        return proposal_line_matches(keys[g][i], search);
    });
}

std::optional<std::size_t> find_item_row(const std::vector<ProposalRow>& rows, std::int32_t group,
                                         std::string_view code) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // The code alone is not enough, since two proposals may hold the same product. Lines on
        // another page, in a collapsed proposal or behind an ellipsis have no row and are not
        // found.
        if (r.kind == "item" && r.group_index == group && r.code == code) return i;
    }
    return std::nullopt;
}

std::optional<std::string> adjacent_item_code(const std::vector<ProposalRow>& rows,
                                              std::string_view code, std::int32_t group,
                                              bool forward) {
    const auto start = find_item_row(rows, group, code);
    if (!start) return std::nullopt;
    if (forward) {
        // The proposal is not compared, so the walk passes over headers and can end in the next
        // proposal: in header, sub-header, A, B, header, sub-header, C it goes from B to C.
        for (std::size_t i = *start + 1; i < rows.size(); ++i) {
            if (rows[i].kind == "item") return rows[i].code;
        }
    } else {
        // The test comes before the decrement, so the unsigned index cannot wrap inside the body:
        // from row 5 the first row looked at is 4, and from row 0 none.
        for (std::size_t i = *start; i-- > 0;) {
            if (rows[i].kind == "item") return rows[i].code;
        }
    }
    return std::nullopt;
}

}  // namespace dosario::gui::proposals
