// The order-proposal model and its table rows: sample data, compact and detailed forms, the
// search rule, paging, sorting and the edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gui/proposals/proposal_model.hpp"
#include "gui/proposals/proposal_rows.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::proposals {
namespace {

std::vector<ProposalGroup> sample() {
    return {build_sample_proposal()};
}

std::vector<std::string> codes(const std::vector<ProposalRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        if (r.kind == "item") out.push_back(r.code);
    }
    return out;
}

std::vector<std::string> labels(const std::vector<PageButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.current ? "[" + b.label + "]" : b.label);
    return out;
}

std::vector<std::string> kinds(const std::vector<ProposalRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.kind);
    return out;
}

}  // namespace

TEST(ProposalModel, SampleProposal) {
    const auto group = build_sample_proposal();
    EXPECT_EQ(group.created, "10:30:15 30/05/2026");
    EXPECT_EQ(group.number, "PROP-001");
    EXPECT_TRUE(group.expanded);
    ASSERT_EQ(group.lines.size(), 125U);
    struct Telling {
        std::size_t i;
        const char* code;
        const char* description;
        int units, stock, equivalents;
        const char *lab, *price, *date;
    };
    const Telling telling[] = {
        {0, "712345", "Paracetamol 1g Comprimidos [Lote 1]", 5, 0, 8, "Cinfa", "3,50 €",
         "28/05/2026"},
        {1, "698719", "Ibuprofeno 600mg Sobres [Lote 1]", 4, 1, 6, "Kern Pharma", "5,20 €",
         "25/05/2026"},
        {2, "654335", "Amoxicilina 500mg Cápsulas [Lote 1]", 12, 6, 5, "Mylan", "8,15 €",
         "20/05/2026"},
        {7, "778948", "Ciprofloxacino 500mg Comprimidos [Lote 1]", 7, 0, 10, "Ratiopharm", "4,35 €",
         "22/04/2026"},
        {10, "712415", "Paracetamol 1g Comprimidos [Lote 2]", 6, 2, 10, "Cinfa", "3,50 €",
         "28/05/2026"},
        {124, "557657", "Atorvastatina 40mg Comprimidos [Lote 13]", 2, 7, 6, "Teva", "12,45 €",
         "10/05/2026"},
    };
    for (const auto& t : telling) {
        const auto& l = group.lines[t.i];
        EXPECT_EQ(l.code, t.code) << t.i;
        EXPECT_EQ(l.description, t.description) << t.i;
        EXPECT_EQ(l.units_to_order, t.units) << t.i;
        EXPECT_EQ(l.stock, t.stock) << t.i;
        EXPECT_EQ(l.total_equivalents, t.equivalents) << t.i;
        EXPECT_EQ(l.laboratory, t.lab) << t.i;
        EXPECT_EQ(l.pvp, t.price) << t.i;
        EXPECT_EQ(l.last_purchase_date, t.date) << t.i;
    }
    // Product 2 has no equivalent; exactly the multiples of 7 have no stock; codes differ.
    EXPECT_EQ(group.lines[2].equivalent_substitute, "");
    EXPECT_EQ(group.lines[2].best_selling_equivalent, "");
    EXPECT_EQ(group.lines[2].highest_margin_equivalent, "Amoxigobens");
    std::vector<std::string> all;
    for (std::size_t i = 0; i < group.lines.size(); ++i) {
        EXPECT_EQ(group.lines[i].stock == 0, i % 7 == 0) << i;
        all.push_back(group.lines[i].code);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
}

TEST(ProposalModel, FindRemoveAndUnits) {
    ProposalModel model;
    model.replace_proposal_groups(sample());
    EXPECT_EQ(model.find_line_description("712345"), "Paracetamol 1g Comprimidos [Lote 1]");
    EXPECT_EQ(model.find_line_description("712346"), "");  // codes compare as exact text
    EXPECT_EQ(model.remove_proposal_line("000000"), "");
    EXPECT_EQ(model.groups()[0].lines.size(), 125U);
    EXPECT_EQ(model.remove_proposal_line("712345"), "Paracetamol 1g Comprimidos [Lote 1]");
    EXPECT_EQ(model.groups()[0].lines.size(), 124U);
    EXPECT_EQ(model.groups()[0].lines[0].code, "698719");

    model.set_line_units(0, "698719", -3);
    EXPECT_EQ(model.groups()[0].lines[0].units_to_order, -3);
    model.set_line_units(1, "698719", 50);  // one proposal only: nothing changes
    model.set_line_units(-1, "698719", 50);
    EXPECT_EQ(model.groups()[0].lines[0].units_to_order, -3);

    model.toggle_expanded(0);
    EXPECT_FALSE(model.groups()[0].expanded);
    model.toggle_expanded(5);
    model.toggle_expanded(-1);
    EXPECT_FALSE(model.groups()[0].expanded);
}

// The search keys stay with their lines through every edit of the model.
TEST(ProposalModel, SearchKeysFollowTheLines) {
    ProposalGroup second{
        .number = "PROP-000",
        .lines = {{.code = "1", .description = "ÁCIDO"}, {.code = "2", .description = "Agua"}}};
    ProposalModel model;
    model.replace_proposal_groups({build_sample_proposal(), second});
    const auto in_step = [&] {
        return model.search_keys() == proposal_search_keys(model.groups());
    };
    ASSERT_EQ(model.search_keys().size(), 2U);
    EXPECT_EQ(model.search_keys()[1][0].description, "ácido");
    EXPECT_TRUE(in_step());
    model.sort_proposal_lines("stock", false);
    EXPECT_TRUE(in_step());
    model.sort_proposal_lines("description", true);
    EXPECT_TRUE(in_step());
    model.sort_proposal_groups("proposal_number", true);
    EXPECT_EQ(model.groups()[0].number, "PROP-000");
    EXPECT_TRUE(in_step());
    EXPECT_EQ(model.remove_proposal_line("2"), "Agua");
    EXPECT_EQ(model.remove_proposal_line("712345"), "Paracetamol 1g Comprimidos [Lote 1]");
    EXPECT_TRUE(in_step());
    model.set_line_units(0, "1", 4);
    model.toggle_expanded(1);
    EXPECT_TRUE(in_step());
}

TEST(ProposalModel, UnitsText) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"+7", 7},
        {"-3", -3},
        {"", 0},
        {"abc", 0},
        {" 1", 0},
        {"1 ", 0},
        {"+", 0},
        {"-", 0},
        {"+-1", 0},
        {"99999999999", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"1.5", 0},
        {"007", 7},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_units_text(text), value) << text;
}

TEST(ProposalModel, Sorting) {
    ProposalModel model;
    model.replace_proposal_groups(sample());
    model.sort_proposal_lines("units_to_order", true);
    const auto& lines = model.groups()[0].lines;
    EXPECT_EQ(
        (std::vector<std::string>{lines[0].code, lines[1].code, lines[2].code, lines[3].code}),
        (std::vector<std::string>{"556957", "557167", "557377", "557587"}));
    EXPECT_EQ(lines[4].units_to_order, 2);

    model.replace_proposal_groups(sample());
    model.sort_proposal_lines("stock", false);
    EXPECT_EQ(model.groups()[0].lines[0].code, "332246");
    EXPECT_EQ(model.groups()[0].lines[0].stock, 15);

    const auto before = model.groups();
    for (const char* key : {"laboratory", "pvp", "last_purchase_date", "nonsense"}) {
        model.sort_proposal_lines(key, true);
        model.sort_proposal_lines(key, false);
        EXPECT_EQ(model.groups(), before) << key;
    }
    model.sort_proposal_groups("proposal_number", false);
    EXPECT_EQ(model.groups(), before);

    // Texts compare as UTF-8 bytes: capitals before small letters, accents after "z".
    ProposalGroup texts;
    for (const char* d : {"ácido", "agua", "Zinc"}) texts.lines.push_back({.description = d});
    model.replace_proposal_groups({texts});
    model.sort_proposal_lines("description", true);
    std::vector<std::string> order;
    for (const auto& l : model.groups()[0].lines) order.push_back(l.description);
    EXPECT_EQ(order, (std::vector<std::string>{"Zinc", "agua", "ácido"}));

    // Integers by value; equal values keep their order in both directions.
    ProposalGroup numbers;
    for (const char* c : {"a", "b", "c", "d"}) numbers.lines.push_back({.code = c});
    for (std::size_t i = 0; i < 4; ++i) numbers.lines[i].stock = std::array{15, 0, -2, 0}[i];
    const auto sorted_codes = [&] {
        std::string out;
        for (const auto& l : model.groups()[0].lines) out += l.code;
        return out;
    };
    model.replace_proposal_groups({numbers});
    model.sort_proposal_lines("stock", true);
    EXPECT_EQ(sorted_codes(), "cbda");
    model.replace_proposal_groups({numbers});
    model.sort_proposal_lines("stock", false);
    EXPECT_EQ(sorted_codes(), "abdc");
}

TEST(ProposalRows, CompactForm) {
    ProposalPaging paging;
    const auto rows = build_proposal_rows(sample(), false, "", paging);
    EXPECT_EQ(kinds(rows), (std::vector<std::string>{"header", "subheader", "item", "item", "item",
                                                     "ellipsis"}));
    EXPECT_EQ(rows[0].proposal_created, "10:30:15 30/05/2026");
    EXPECT_EQ(rows[0].proposal_number, "PROP-001");
    EXPECT_EQ(rows[0].line_count, 125);
    EXPECT_TRUE(rows[0].expanded);
    EXPECT_EQ(codes(rows), (std::vector<std::string>{"712345", "698719", "654335"}));
    EXPECT_EQ(rows[4].position, 3);
    EXPECT_EQ(rows[5].hidden_count, 122);
    EXPECT_FALSE(paging.paged);  // the compact form leaves the paging alone
    // A search does not apply to the compact form.
    EXPECT_EQ(build_proposal_rows(sample(), false, "kern", paging), rows);
}

TEST(ProposalRows, DetailedPaging) {
    struct Case {
        int page, size;
        int shown_page, pages;
        std::vector<std::string> selector;
        std::size_t items;
        int first_position;
    };
    const Case cases[] = {
        {1, 10, 1, 13, {"[1]", "2", "3", "4", "5", "...", "13"}, 10, 1},
        {13, 10, 13, 13, {"1", "...", "9", "10", "11", "12", "[13]"}, 5, 121},
        {10, 10, 10, 13, {"1", "...", "9", "[10]", "11", "12", "13"}, 10, 91},
        {9, 10, 9, 13, {"1", "...", "8", "[9]", "10", "...", "13"}, 10, 81},
        {99, 10, 13, 13, {"1", "...", "9", "10", "11", "12", "[13]"}, 5, 121},
        {0, 10, 1, 13, {"[1]", "2", "3", "4", "5", "...", "13"}, 10, 1},
        {1, 0, 1, 125, {"[1]", "2", "3", "4", "5", "...", "125"}, 1, 1},
        {3, 1, 3, 125, {"1", "2", "[3]", "4", "5", "...", "125"}, 1, 3},
    };
    for (const auto& c : cases) {
        ProposalPaging paging;
        paging.page = c.page;
        paging.page_size = c.size;
        const auto rows = build_proposal_rows(sample(), true, "", paging);
        EXPECT_TRUE(paging.paged);
        EXPECT_EQ(paging.page, c.shown_page) << c.page;
        EXPECT_EQ(paging.total_lines, 125);
        EXPECT_EQ(paging.total_pages, c.pages) << c.page;
        EXPECT_EQ(labels(paging.buttons), c.selector) << c.page;
        ASSERT_EQ(rows.size(), c.items + 2) << c.page;
        EXPECT_EQ(rows[2].position, c.first_position) << c.page;
    }
}

TEST(ProposalRows, DetailedSearch) {
    const std::pair<const char*, int> cases[] = {
        {"kern", 37},     // the second equivalents with Kern; the laboratory is not searched
        {"CINFA", 25},    // lower-cased first; product 0's laboratory "Cinfa" does not count
        {"712345", 1},    //
        {"capsulas", 0},  // accents count
        {"cápsulas", 26}, {"sra. ", 63},  // spaces count
    };
    const auto keys = proposal_search_keys(sample());
    for (const auto& [text, count] : cases) {
        ProposalPaging paging;
        paging.page = 4;
        const auto rows = build_proposal_rows(sample(), true, model::to_lower_full(text), paging);
        // The lines' keys made beforehand give the same rows and the same paging.
        ProposalPaging keyed_paging;
        keyed_paging.page = 4;
        EXPECT_EQ(
            build_proposal_rows(sample(), keys, true, model::to_lower_full(text), keyed_paging),
            rows)
            << text;
        EXPECT_EQ(keyed_paging.total_lines, count) << text;
        EXPECT_EQ(collect_matching_proposal_lines(sample(), keys, model::to_lower_full(text)),
                  collect_matching_proposal_lines(sample(), model::to_lower_full(text)))
            << text;
        EXPECT_EQ(rows[0].line_count, count) << text;
        EXPECT_EQ(paging.total_lines, count) << text;
        EXPECT_EQ(paging.total_pages, std::max(1, (count + 9) / 10)) << text;
        EXPECT_EQ(static_cast<int>(
                      collect_matching_proposal_lines(sample(), model::to_lower_full(text)).size()),
                  count)
            << text;
    }
    ProposalPaging paging;
    paging.page = 5;
    const auto none = build_proposal_rows(sample(), true, "capsulas", paging);
    EXPECT_EQ(kinds(none), (std::vector<std::string>{"header", "subheader"}));
    EXPECT_EQ(paging.page, 1);
    EXPECT_EQ(labels(paging.buttons), std::vector<std::string>{"[1]"});

    // A collapsed proposal shows its header only, still counting its matching lines.
    auto groups = sample();
    groups[0].expanded = false;
    ProposalPaging untouched;
    const auto collapsed = build_proposal_rows(groups, true, "kern", untouched);
    EXPECT_EQ(kinds(collapsed), std::vector<std::string>{"header"});
    EXPECT_EQ(collapsed[0].line_count, 37);
    EXPECT_FALSE(untouched.paged);
}

TEST(ProposalRows, MatchRuleAndCollection) {
    ProposalLine a{.code = "1", .description = "IBUPROFENO 600 mg"};
    ProposalLine b{.code = "2", .description = "x", .customer_taking = "Sr. Ibuprofeno"};
    ProposalLine c{.code = "3", .description = "x", .laboratory = "ibu"};
    EXPECT_TRUE(proposal_line_matches(a, "ibu"));
    EXPECT_TRUE(proposal_line_matches(b, "ibu"));
    EXPECT_FALSE(proposal_line_matches(c, "ibu"));
    EXPECT_TRUE(proposal_line_matches(c, ""));
    const std::vector<ProposalGroup> groups{{.lines = {a, c}}, {}, {.lines = {b, a}}};
    const auto found = collect_matching_proposal_lines(groups, "ibu");
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].code, "1");
    EXPECT_EQ(found[1].code, "2");
    EXPECT_EQ(found[2].code, "1");  // a line in two groups comes twice
    EXPECT_EQ(collect_matching_proposal_lines(groups, "").size(), 4U);
}

TEST(ProposalRows, AdjacentItems) {
    ProposalPaging paging;
    const auto rows = build_proposal_rows(sample(), true, "", paging);
    EXPECT_EQ(adjacent_item_code(rows, "712345", 0, true), "698719");
    EXPECT_EQ(adjacent_item_code(rows, "698719", 0, false), "712345");
    EXPECT_EQ(adjacent_item_code(rows, "712345", 0, false), std::nullopt);  // first item
    EXPECT_EQ(adjacent_item_code(rows, rows.back().code, 0, true), std::nullopt);
    EXPECT_EQ(adjacent_item_code(rows, "712345", 1, true), std::nullopt);  // no such proposal
    EXPECT_EQ(adjacent_item_code(rows, "999999", 0, true), std::nullopt);
}

}  // namespace dosario::gui::proposals
