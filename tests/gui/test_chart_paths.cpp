// The charts' path commands: what is read (and what reads as nothing), how the lines are fitted
// onto a chart, and ViewBoxPolylines reading again only what changed.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <limits>
#include <vector>

#include "gui/ui/charts/path_commands.hpp"
#include "gui/ui/charts/view_box_polylines.hpp"

namespace dosario::gui::charts {
namespace {

using Points = std::vector<std::vector<std::pair<double, double>>>;

Points points_of(const QList<QPolygonF>& lines) {
    Points out;
    for (const QPolygonF& line : lines) {
        auto& points = out.emplace_back();
        for (const QPointF& p : line) points.emplace_back(p.x(), p.y());
    }
    return out;
}

TEST(PathCommands, WhatIsRead) {
    const struct {
        const char* commands;
        Points lines;
    } cases[] = {
        {"M 0 80 L 20 60 L 40 40", {{{0, 80}, {20, 60}, {40, 40}}}},
        {"M0,80L20,60", {{{0, 80}, {20, 60}}}},
        {"M 0 0 10 10 20 0", {{{0, 0}, {10, 10}, {20, 0}}}},  // pairs after a move are lines
        {"m 10 10 l 5 5 l -5 5", {{{10, 10}, {15, 15}, {10, 20}}}},
        {"m 1 1 2 2", {{{1, 1}, {3, 3}}}},
        {"M 0 0 H 50 V 20 h -10 v 5", {{{0, 0}, {50, 0}, {50, 20}, {40, 20}, {40, 25}}}},
        {"M 0 0 L 1 1 M 5 5 L 6 6", {{{0, 0}, {1, 1}}, {{5, 5}, {6, 6}}}},
        {"M .5 -1.5e1 L 1e2 100", {{{0.5, -15}, {100, 100}}}},
        {"M +1. 2E+1 L 3-4", {{{1, 20}, {3, -4}}}},  // a sign starts a new number
        {"M 1.5.5 2 3", {{{1.5, 0.5}, {2, 3}}}},     // so does a second point
        {"M 0 0 L 10 0 L 10 10 Z", {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {{0, 0}}}},
        {"M 0 0 L 1 1 z M 4 4 L 5 5", {{{0, 0}, {1, 1}, {0, 0}}, {{0, 0}}, {{4, 4}, {5, 5}}}},
        {"M 0 0 ; L · 7 ü 8", {{{0, 0}, {7, 8}}}},  // other characters only separate
        {"", {}},
        {"   ", {}},
        {"L 5 5", {}},                // a line before any move
        {"M 0", {}},                  // a missing coordinate
        {"M 0 0 C 1 2 3 4 5 6", {}},  // an unknown command
        {"hello", {}},
        {"M 0 0 Z 5 5", {}},  // numbers after a close have no command
        {"5 5", {}},
        {"M 1e 2", {}},  // "e" without digits is a letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(points_of(parse_path_commands(QString::fromUtf8(c.commands))), c.lines)
            << c.commands;
    }
}

TEST(PathCommands, NumbersOutOfRange) {
    const auto lines = parse_path_commands(u"M 1e999 -1e999 L 1e-999 0");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][0].x(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(lines[0][0].y(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(lines[0][1].x(), 0.0);
}

TEST(PathCommands, Fits) {
    // Stretch: each axis over the chart inset by half the stroke.
    const ViewBoxFit stretch{468, 128, 3, false};
    EXPECT_EQ(stretch.map({0, 0}), QPointF(1.5, 1.5));
    EXPECT_EQ(stretch.map({100, 100}), QPointF(466.5, 126.5));
    // Uniform: one scale, the box centred.
    const ViewBoxFit uniform{468, 128, 3, true};
    EXPECT_EQ(uniform.uniform_scale(), 1.25);
    EXPECT_EQ(uniform.map({0, 0}), QPointF(171.5, 1.5));
    EXPECT_EQ(uniform.map({100, 100}), QPointF(296.5, 126.5));
    EXPECT_EQ((ViewBoxFit{2, 50, 3, true}.uniform_scale()), 0.0);  // never below 0

    const QList<QPolygonF> lines{QPolygonF{QPointF(0, 0), QPointF(100, 100)}};
    EXPECT_EQ(points_of(fit_polylines(lines, stretch, {10, 20})),
              (Points{{{11.5, 21.5}, {476.5, 146.5}}}));
}

TEST(ViewBoxPolylines, ReadsOnceAndMapsOnResize) {
    ViewBoxPolylines lines;
    QSignalSpy read(&lines, &ViewBoxPolylines::linesChanged);
    QSignalSpy mapped(&lines, &ViewBoxPolylines::pointsChanged);
    lines.setWidth(104);
    lines.setHeight(54);
    lines.setStrokeWidth(4);
    lines.setOffset({1, 2});
    lines.setCommands(QStringLiteral("M 0 0 L 100 100"));
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(points_of(lines.polylines()), (Points{{{3, 4}, {103, 54}}}));
    EXPECT_EQ(lines.pixelPaths(), (QVariantList{QVariant(QVariantList{
                                      QVariant(QPointF(2, 2)), QVariant(QPointF(102, 52))})}));
    EXPECT_EQ(lines.subpaths(), (QVariantList{QVariant(QVariantList{
                                    QVariant(QPointF(0, 0)), QVariant(QPointF(100, 100))})}));

    // Other commands giving the same lines, and the same size again, change nothing.
    mapped.clear();
    lines.setCommands(QStringLiteral("M0,0 L100,100"));
    lines.setWidth(104);
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(mapped.count(), 0);

    // A new fit maps the same lines again.
    lines.setFit(QStringLiteral("uniform"));
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(mapped.count(), 1);
    EXPECT_EQ(points_of(lines.polylines()), (Points{{{28, 4}, {78, 54}}}));

    // Unreadable commands: no lines at all.
    lines.setCommands(QStringLiteral("M 0"));
    EXPECT_EQ(lines.count(), 0);
    EXPECT_TRUE(lines.polylines().isEmpty());
    EXPECT_TRUE(lines.pixelPaths().isEmpty());
}

TEST(ViewBoxPolylines, WaitsForTheFirstValuesFromQml) {
    ViewBoxPolylines lines;
    QSignalSpy read(&lines, &ViewBoxPolylines::linesChanged);
    lines.classBegin();
    lines.setCommands(QStringLiteral("M 0 0 L 1 1"));
    lines.setWidth(300);
    EXPECT_EQ(lines.count(), 0);  // nothing read before the component is complete
    lines.componentComplete();
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(lines.count(), 1);
}

}  // namespace
}  // namespace dosario::gui::charts
