// Box-layout arithmetic: solving cells along the axis and the records a layout reports.

#include <gtest/gtest.h>

#include "gui/ui/layout/layout_solver.hpp"

namespace dosario::gui::layout {
namespace {

// Checks the arithmetic that turns size constraints into positions and sizes. A table of cases
// feeds solve_box_layout, which places cells along the axis; the later tests cover record_along
// and record_across, which sum up a layout's cells as one constraint, and place_across, which
// sizes a single cell on the other axis. The same minimum, preferred, maximum and stretch values
// run through all of them, built with the `cell` helper.
constexpr float U = kUnbounded;

// Takes the values in reading order, with defaults that leave a cell unbounded, without stretch
// and free of percentage limits.
Constraint cell(float min, float pref, float max = U, float stretch = 0, float min_pct = 0,
                float max_pct = 100) {
    // Constraint is filled by position and its fields come in another order than the parameters,
    // maximum first. Swapping two of them would still compile, as they are all floats.
    return {max, max_pct, min, min_pct, pref, stretch};
}

struct SolveCase {
    // Becomes the test's name, so it must be unique and hold just letters, digits and underscores,
    // as GoogleTest requires.
    const char* name;
    // Filled in the order total size, spacing, leading and trailing padding, alignment, cells.
    BoxLayoutData data;
    // Position and size of each cell in turn, flattened. In cards_share_height, 800 less 20 of
    // padding and 12 of gap leaves 768; the preferred sizes take 310, and the spare 458 is split
    // into 229 each. That gives 118 + 229 = 347 at 4, then 192 + 229 = 421 at 4 + 347 + 12 = 363.
    std::vector<float> expected;
};

class SolveBoxLayout : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveBoxLayout, PlacesEveryCell) {
    const auto& c = GetParam();
    const auto got = solve_box_layout(c.data);
    // Stops here on a wrong count, since the loop indexes both lists by the same number.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], c.expected[i], 1e-3) << "value " << i;
    }
}

// In shrink_to_minimum two cells prefer 80 but have 100 between them: an even cut would give 50
// each, the first stops at its minimum of 60, and the second takes the remaining 40.
INSTANTIATE_TEST_SUITE_P(
    Table, SolveBoxLayout,
    ::testing::Values(
        SolveCase{"empty", {100, 8, {4, 4}, Alignment::Stretch, {}}, {}},
        // Two cards of stretch 1 share what the padding and gap leave (the orders view at 800).
        SolveCase{
            "cards_share_height",
            {800, 12, {4, 16}, Alignment::Stretch, {cell(118, 118, U, 1), cell(192, 192, U, 1)}},
            {4, 347, 363, 421}},
        SolveCase{"fixed_cells_and_stretch",
                  {200,
                   0,
                   {0, 0},
                   Alignment::Stretch,
                   {cell(40, 40, 40), cell(0, 0, U, 1), cell(36, 36, 36)}},
                  {0, 40, 40, 124, 164, 36}},
        // Shares follow the stretch factors.
        SolveCase{"stretch_proportions",
                  {300, 0, {0, 0}, Alignment::Stretch, {cell(0, 0, U, 1), cell(0, 0, U, 2)}},
                  {0, 100, 100, 200}},
        // No stretch anywhere: equal shares of the spare room.
        SolveCase{"equal_shares_without_stretch",
                  {208, 0, {8, 0}, Alignment::Stretch, {cell(10, 10), cell(20, 20)}},
                  {8, 95, 103, 105}},
        // A cell that reaches its maximum stops; the rest goes to the others.
        SolveCase{"max_clamps_growth",
                  {300, 0, {0, 0}, Alignment::Stretch, {cell(0, 0, 50, 1), cell(0, 0, U, 1)}},
                  {0, 50, 50, 250}},
        // Too little room: cells shrink towards their minimums.
        SolveCase{"shrink_to_minimum",
                  {100, 0, {0, 0}, Alignment::Stretch, {cell(60, 80, U, 1), cell(10, 80, U, 1)}},
                  {0, 60, 60, 40}},
        // Preferred is clamped into the cell's own minimum and maximum.
        SolveCase{"preferred_clamped",
                  {500, 0, {0, 0}, Alignment::Start, {cell(30, 10), cell(0, 90, 40)}},
                  {0, 30, 30, 40}},
        // Percentages are of the size without padding.
        SolveCase{
            "percent_min_and_max",
            {220, 0, {10, 10}, Alignment::Stretch, {cell(0, 0, U, 1, 0, 25), cell(0, 0, U, 0, 50)}},
            {10, 50, 60, 150}},
        SolveCase{"start",
                  {100, 5, {10, 0}, Alignment::Start, {cell(0, 20), cell(0, 30)}},
                  {10, 20, 35, 30}},
        SolveCase{"center",
                  {100, 0, {0, 0}, Alignment::Center, {cell(0, 20), cell(0, 30)}},
                  {25, 20, 45, 30}},
        SolveCase{"end",
                  {100, 12, {16, 0}, Alignment::End, {cell(0, 20), cell(0, 30)}},
                  {38, 20, 70, 30}},
        SolveCase{
            "space_between",
            {100, 0, {0, 0}, Alignment::SpaceBetween, {cell(0, 10), cell(0, 10), cell(0, 10)}},
            {0, 10, 45, 10, 90, 10}},
        SolveCase{"space_between_single_cell_at_the_start",
                  {100, 0, {6, 0}, Alignment::SpaceBetween, {cell(0, 10)}},
                  {6, 10}},
        SolveCase{"space_around",
                  {100, 0, {0, 0}, Alignment::SpaceAround, {cell(0, 10), cell(0, 10)}},
                  {20, 10, 70, 10}},
        // With alignment other than stretch, cells that do not fit are sized as under stretch.
        SolveCase{"center_overflow_behaves_as_stretch",
                  {50, 0, {0, 0}, Alignment::Center, {cell(0, 40, U, 1), cell(0, 40, U, 1)}},
                  {0, 25, 25, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutRecords, AlongTheAxisSumsCellsSpacingAndPadding) {
    const std::vector<Constraint> cells{cell(48, 48, 48), cell(38, 38, 38), cell(0, 0, U, 1)};
    const auto r = record_along(cells, 0, {16, 16}, Alignment::Stretch);
    // 48 + 38 + 0 for the cells plus 32 of padding.
    EXPECT_EQ(r.min, 118);
    EXPECT_EQ(r.preferred, 118);
    EXPECT_EQ(r.max, U);  // saturates instead of overflowing
    EXPECT_EQ(r.stretch, 1);

    const std::vector<Constraint> fixed{cell(10, 10, 10), cell(20, 30, 40)};
    // Maximums 10 + 40, one gap of 5 and padding of 3 make 58; the preferred sizes 10 + 30 make 48
    // the same way.
    EXPECT_EQ(record_along(fixed, 5, {1, 2}, Alignment::Stretch).max, 58);
    EXPECT_EQ(record_along(fixed, 5, {1, 2}, Alignment::Stretch).preferred, 48);
    // Under End the spare room goes in front of the cells, so their maximums do not limit the
    // layout.
    EXPECT_EQ(record_along(fixed, 5, {1, 2}, Alignment::End).max, U);
    // Spacing counts between cells, so with none the 8 drops out and the padding of 3 + 4 remains.
    const auto empty = record_along({}, 8, {3, 4}, Alignment::Stretch);
    EXPECT_EQ(empty.min, 7);
    EXPECT_EQ(empty.preferred, 7);
}

TEST(LayoutRecords, AcrossTheAxisTakesTheLargestAndSmallest) {
    // The two cells disagree in every field, so each result shows which of them decided it.
    const std::vector<Constraint> cells{cell(10, 20, 100, 1, 5, 80), cell(15, 12, 50, 0.5, 2, 90)};
    const auto r = record_across(cells, {4, 6});
    EXPECT_EQ(r.min, 25);        // 15 + 10
    EXPECT_EQ(r.max, 60);        // 50 + 10
    EXPECT_EQ(r.preferred, 30);  // 20 + 10
    // Percentages and stretch come straight from the cells; padding is added to the three sizes
    // above but not to these.
    EXPECT_EQ(r.max_percent, 80);
    EXPECT_EQ(r.min_percent, 5);
    EXPECT_EQ(r.stretch, 0.5);
    // A maximum below the minimum is raised to it.
    EXPECT_EQ(record_across({cell(40, 0, 10)}, {}).max, 40);
}

TEST(LayoutRecords, NormalisingClampsEachField) {
    // By field order: maximum, maximum percent, minimum, minimum percent, preferred, stretch.
    const Constraint wild{std::numeric_limits<float>::infinity(), 150, -3, -1, -5, 2};
    const auto n = wild.normalized();
    EXPECT_EQ(n.max, U);
    EXPECT_EQ(n.max_percent, 100);
    EXPECT_EQ(n.min, 0);
    EXPECT_EQ(n.min_percent, 0);
    EXPECT_EQ(n.preferred, 0);
    EXPECT_EQ(n.stretch, 1);
    EXPECT_EQ(cell(0, 5).fixed(40).min, 40);
    EXPECT_EQ(cell(0, 5).fixed(40).max, 40);
    // Fixing a size leaves the preferred value at 5. The solver lifts it to the minimum later, as
    // the preferred_clamped case shows with 10 raised to 30.
    EXPECT_EQ(cell(0, 5).fixed(40).preferred, 5);
}

TEST(LayoutRecords, AcrossPlacementFillsOrKeepsAFixedSize) {
    // 100 less padding of 8 and 4 leaves 88; a cell fills this without needing a stretch factor.
    EXPECT_EQ(place_across(cell(0, 0), 100, {8, 4}).size, 88);
    EXPECT_EQ(place_across(cell(0, 0), 100, {8, 4}).pos, 8);
    EXPECT_EQ(place_across(cell(40, 40, 40), 32, {}).size, 40);  // kept, not shrunk
    EXPECT_EQ(place_across(cell(0, 0, 20), 100, {}).size, 20);
}

}  // namespace
}  // namespace dosario::gui::layout
