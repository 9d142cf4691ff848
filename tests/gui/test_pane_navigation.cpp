// Page navigation of the two panes: the open and close rules and the merge of the right pane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/pane_navigation.hpp"

namespace {

using namespace dosario::gui;
using Pages = std::vector<std::string>;

struct List {
    Pages v;
    [[nodiscard]] std::size_t size() const { return v.size(); }
    [[nodiscard]] std::string at(std::size_t i) const { return v.at(i); }
    void append(const std::string& s) { v.push_back(s); }
    void remove_at(std::size_t i) { v.erase(v.begin() + static_cast<std::ptrdiff_t>(i)); }
    void clear() { v.clear(); }
};

struct Keys {
    bool split_ = false;
    std::string left = "Dashboard";
    std::string right;
    [[nodiscard]] bool split() const { return split_; }
    void set_split(bool b) { split_ = b; }
    [[nodiscard]] std::string left_page() const { return left; }
    void set_left_page(const std::string& s) { left = s; }
    [[nodiscard]] std::string right_page() const { return right; }
    void set_right_page(const std::string& s) { right = s; }
};

struct Panes {
    List left, right;
    Keys keys;
    void open(const std::string& side, const std::string& page) {
        open_pane_page(left, right, keys, side, page);
    }
    void close(const std::string& side, const std::string& page) {
        close_pane_page(left, right, keys, side, page);
    }
};

TEST(PaneNavigation, OpeningOnTheLeftListsOnceAndShows) {
    Panes p;
    p.open("left", "Orders");
    p.open("left", "Orders");
    p.open("left", "Productos");
    EXPECT_EQ(p.left.v, (Pages{"Orders", "Productos"}));
    EXPECT_EQ(p.keys.left, "Productos");
    EXPECT_FALSE(p.keys.split_);
    EXPECT_TRUE(p.right.v.empty());
}

TEST(PaneNavigation, AnySideButLeftOpensTheRightPane) {
    for (const std::string side : {"right", "", "Left", "left "}) {
        Panes p;
        p.open(side, "Medicamentos");
        EXPECT_EQ(p.right.v, Pages{"Medicamentos"}) << side;
        EXPECT_EQ(p.keys.right, "Medicamentos") << side;
        EXPECT_TRUE(p.keys.split_) << side;
        EXPECT_EQ(p.keys.left, "Dashboard") << side;
        EXPECT_TRUE(p.left.v.empty()) << side;
    }
}

TEST(PaneNavigation, KeysAreComparedExactly) {
    Panes p;
    p.open("left", "Orders");
    p.open("left", "orders");
    p.open("left", "Orders ");
    EXPECT_EQ(p.left.v, (Pages{"Orders", "orders", "Orders "}));
}

TEST(PaneNavigation, ClosingOnTheLeft) {
    struct Case {
        const char* name;
        Pages left;
        std::string shown;
        bool split;
        std::string close;
        Pages want_left;
        std::string want_shown;
    };
    const Case cases[] = {
        {"shown tab falls back to the last",
         {"Orders", "Productos"},
         "Productos",
         false,
         "Productos",
         {"Orders"},
         "Orders"},
        {"another tab leaves the shown one",
         {"Orders", "Productos"},
         "Productos",
         false,
         "Orders",
         {"Productos"},
         "Productos"},
        {"last tab without split shows Dashboard",
         {"Orders"},
         "Orders",
         false,
         "Orders",
         {},
         "Dashboard"},
        {"unlisted page changes nothing",
         {"Orders"},
         "Orders",
         false,
         "Ventas",
         {"Orders"},
         "Orders"},
        {"only the first equal entry goes",
         {"Orders", "Productos", "Orders"},
         "Productos",
         false,
         "Orders",
         {"Productos", "Orders"},
         "Productos"},
    };
    for (const auto& c : cases) {
        Panes p;
        p.left.v = c.left;
        p.keys.left = c.shown;
        p.keys.split_ = c.split;
        p.close("left", c.close);
        EXPECT_EQ(p.left.v, c.want_left) << c.name;
        EXPECT_EQ(p.keys.left, c.want_shown) << c.name;
    }
}

TEST(PaneNavigation, ClosingTheLastLeftTabMergesTheRightPane) {
    Panes p;
    p.left.v = {"Orders"};
    p.keys.left = "Orders";
    p.right.v = {"Medicamentos", "Rendimiento"};
    p.keys.right = "Rendimiento";
    p.keys.split_ = true;
    p.close("left", "Orders");
    EXPECT_EQ(p.left.v, (Pages{"Medicamentos", "Rendimiento"}));
    EXPECT_EQ(p.keys.left, "Rendimiento");
    EXPECT_TRUE(p.right.v.empty());
    EXPECT_EQ(p.keys.right, "");
    EXPECT_FALSE(p.keys.split_);
}

TEST(PaneNavigation, ClosingAnUnlistedPageWithAnEmptyLeftListStillMerges) {
    Panes p;
    p.keys.left = "Dashboard";
    p.right.v = {"Orders"};
    p.keys.right = "Orders";
    p.keys.split_ = true;
    p.close("left", "Ventas");
    EXPECT_EQ(p.left.v, Pages{"Orders"});
    EXPECT_EQ(p.keys.left, "Orders");
    EXPECT_FALSE(p.keys.split_);
    EXPECT_EQ(p.keys.right, "");
}

TEST(PaneNavigation, ClosingOnTheRight) {
    Panes p;
    p.open("right", "Medicamentos");
    p.open("right", "Rendimiento");
    p.close("right", "Rendimiento");
    EXPECT_EQ(p.keys.right, "Medicamentos");
    EXPECT_TRUE(p.keys.split_);
    p.close("right", "Medicamentos");
    EXPECT_EQ(p.keys.right, "");
    EXPECT_FALSE(p.keys.split_);
    EXPECT_TRUE(p.right.v.empty());
}

TEST(PaneNavigation, ClosingOnTheRightKeepsTheKeyOfAnotherShownPage) {
    Panes p;
    p.open("x", "A");
    p.open("x", "B");
    p.close("x", "A");
    EXPECT_EQ(p.keys.right, "B");
    // An unlisted page: nothing removed, the pane stays while it lists something.
    p.close("x", "Z");
    EXPECT_TRUE(p.keys.split_);
    EXPECT_EQ(p.right.v, Pages{"B"});
}

}  // namespace
