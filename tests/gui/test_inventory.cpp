// The product inventory: sample records, the search rule, amount texts, totals and paging.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/inventory/product_inventory.hpp"
#include "gui/lists/page_buttons.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::inventory {
namespace {

// Runs the built-in sample inventory through the code that filters it, cuts it into pages, totals
// it and formats it for display. The paging tests hand the records to inventory_page with a search
// text, a page number and a page size, then read everything from the page it returns. Search texts
// go in already lowercased. The two helpers reduce records to their codes and buttons to their
// labels, so that a whole page compares as one list of strings.
std::vector<std::string> codes(const std::vector<ProductRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.cn);
    return out;
}

// Brackets mark the current page, so one list checks the order, the gaps and the marked button
// together: page 7 of 15 reads 1 ... 6 [7] 8 ... 15.
std::vector<std::string> labels(const std::vector<PageButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.current ? "[" + b.label + "]" : b.label);
    return out;
}

}  // namespace

TEST(Inventory, SampleRecords) {
    const auto records = build_sample_inventory();
    ASSERT_EQ(records.size(), 15U);
    // Records run lot by lot, five products to a lot. Index 5 is therefore the first product again
    // in lot 2, and index 14 (2 * 5 + 4) the fifth product in lot 3; the image number is the place
    // within the lot.
    const auto& r5 = records[5];
    EXPECT_EQ(r5.cn, "712400");
    EXPECT_EQ(r5.name, "Paracetamol Normon 1g [Lote 2]");
    EXPECT_EQ(r5.stock, 145);
    EXPECT_EQ(r5.optimal_stock, 140);
    EXPECT_DOUBLE_EQ(r5.rotation, 2.5);
    EXPECT_DOUBLE_EQ(r5.cost_value, 194);
    EXPECT_EQ(r5.image, 0U);
    const auto& r14 = records[14];
    EXPECT_EQ(r14.cn, "911377");
    EXPECT_EQ(r14.name, "Lorazepam Normon 1mg [Lote 3]");
    EXPECT_EQ(r14.stock, 220);
    EXPECT_EQ(r14.optimal_stock, 155);
    // 3.6 has no exact binary form, unlike the 2.5 above, hence the tolerance.
    EXPECT_NEAR(r14.rotation, 3.6, 1e-9);
    EXPECT_DOUBLE_EQ(r14.total, 508);
    EXPECT_EQ(r14.image, 4U);
}

TEST(Inventory, EuroAmounts) {
    // Rounding follows the exact binary value of the double, and a true tie goes to the even
    // digit: 0.125 gives 0,12 while 0.375 gives 0,38. Thousands are not grouped.
    const std::pair<double, const char*> cases[] = {
        {0, "0,00 €"},         {1234.5, "1234,50 €"}, {-3, "-3,00 €"},
        {0.125, "0,12 €"},     {0.375, "0,38 €"},     {2.675, "2,67 €"},  // 2.675 is below the tie
        {1e6, "1000000,00 €"}, {222.75, "222,75 €"},  {0.005, "0,01 €"},  // just above the tie
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_euro_amount(value), text) << value;
}

TEST(Inventory, FirstPageAndTotals) {
    // An empty search matches all 15 records, which makes three pages of five.
    const auto page = inventory_page(build_sample_inventory(), "", 1, 5);
    EXPECT_EQ(page.total_count, 15);
    EXPECT_EQ(page.total_pages, 3);
    EXPECT_EQ(page.current_page, 1);
    EXPECT_EQ(labels(page.buttons), (std::vector<std::string>{"[1]", "2", "3"}));
    EXPECT_EQ(codes(page.records),
              (std::vector<std::string>{"712345", "654332", "800145", "755465", "911267"}));
    EXPECT_EQ(page.total_stock, 2325);
    EXPECT_EQ(page.total_cost_value, "3211,50 €");
    EXPECT_EQ(page.total_sale_value, "6692,25 €");
    EXPECT_EQ(page.total_subtotal, "5655,00 €");
    EXPECT_EQ(page.total_retention, "220,50 €");
    // The subtotal plus the retention: 5655,00 + 220,50 = 5875,50.
    EXPECT_EQ(page.total_value, "5875,50 €");

    // Each record's image number picks from this list, so the record at index 1 gets "b".
    const auto rows = product_rows(page.records, {"a", "b", "c", "d", "e"});
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[1].image, "b");
    EXPECT_EQ(rows[0].cost, "1,20 €");
    EXPECT_EQ(rows[0].compare_price, "2,50 €");
    EXPECT_EQ(rows[2].sale_value, "262,75 €");
    EXPECT_FLOAT_EQ(rows[2].compare_price_amount, 4.95F);
    EXPECT_EQ(rows[3].stock, 215);
    EXPECT_EQ(rows[3].optimal_stock, 170);
}

TEST(Inventory, Search) {
    const auto records = build_sample_inventory();
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Lote 3", {"712455", "654442", "800255", "755575", "911377"}},
        {"712", {"712345", "712400", "712455"}},
        {"cápsulas", {"800145", "755465", "800200", "755520", "800255", "755575"}},
        {"CÁPSULAS", {"800145", "755465", "800200", "755520", "800255", "755575"}},
        {"capsulas", {}},
    };
    const auto keys = search_keys(records);
    for (const auto& [text, expected] : cases) {
        // Lowercasing has to cover accented letters too, or "CÁPSULAS" would miss what "cápsulas"
        // finds. Accents themselves count: "capsulas" finds nothing.
        const std::string search = model::to_lower_full(text);
        EXPECT_EQ(codes(matching_products(records, search)), expected) << text;
        // The page made with the keys made beforehand finds the same records.
        EXPECT_EQ(codes(inventory_page(records, keys, search, 1, 100).records), expected) << text;
    }
    // Page 3 is asked of an empty result: there is still one page, and the request is brought back
    // to it.
    const auto none = inventory_page(records, "capsulas", 3, 5);
    EXPECT_EQ(none.total_count, 0);
    EXPECT_EQ(none.total_pages, 1);
    EXPECT_EQ(none.current_page, 1);
    EXPECT_EQ(labels(none.buttons), std::vector<std::string>{"[1]"});
    EXPECT_TRUE(none.records.empty());
    EXPECT_EQ(none.total_value, "0,00 €");
    EXPECT_EQ(none.total_stock, 0);
    // A code is compared as stored, so capitals in it are never found.
    ProductRecord odd{.cn = "AB12", .name = "x"};
    // The search arrives as "ab", which does not occur in "AB12"; digits are untouched by
    // lowercasing, so "12" does.
    EXPECT_FALSE(product_matches(odd, model::to_lower_full("AB")));
    EXPECT_TRUE(product_matches(odd, "12"));
}

TEST(Inventory, Paging) {
    const auto records = build_sample_inventory();
    // `shown` is the page expected after the requested one is brought into range: 99 with five per
    // page becomes 3, and 0 becomes 1.
    struct Case {
        int page, size, shown;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {1, 1, 1, {"[1]", "2", "3", "4", "5", "...", "15"}},
        {7, 1, 7, {"1", "...", "6", "[7]", "8", "...", "15"}},
        {12, 1, 12, {"1", "...", "11", "[12]", "13", "14", "15"}},
        {99, 5, 3, {"1", "2", "[3]"}},
        {0, 5, 1, {"[1]", "2", "3"}},
        {-4, 0, 1, {"[1]", "2", "3", "4", "5", "...", "15"}},  // a page size below 1 counts as 1
    };
    for (const auto& c : cases) {
        const auto page = inventory_page(records, "", c.page, c.size);
        EXPECT_EQ(page.current_page, c.shown) << c.page;
        EXPECT_EQ(labels(page.buttons), c.buttons) << c.page;
    }
    // Arguments are the page count, then the current page. Page 5 of 8 is three from the end, so
    // the pages up to 8 are listed; with 9 pages a gap comes before the last.
    EXPECT_EQ(labels(page_buttons(8, 5)),
              (std::vector<std::string>{"1", "...", "4", "[5]", "6", "7", "8"}));
    EXPECT_EQ(labels(page_buttons(9, 5)),
              (std::vector<std::string>{"1", "...", "4", "[5]", "6", "...", "9"}));
    // A gap button leads to no page and carries -1 in place of a number.
    EXPECT_EQ(page_buttons(9, 5)[1].page, -1);
}

TEST(Inventory, DecodeImage) {
    const std::vector<std::uint8_t> garbage{0xFF, 0xD8, 0x00, 0x01, 0x02};
    auto bad = decode_product_image(garbage);
    ASSERT_FALSE(bad.ok());
    // rfind with position 0 tests for a prefix, which leaves the decoder's own wording after it
    // free.
    EXPECT_EQ(bad.error().message.rfind("Failed to decode image: ", 0), 0U);
    EXPECT_FALSE(decode_product_image({}).ok());
}

}  // namespace dosario::gui::inventory
