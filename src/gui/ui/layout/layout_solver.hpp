#pragma once
// Box-layout arithmetic: constraint records, their combination and the solved cell positions.

#include <limits>
#include <vector>

namespace dosario::gui::layout {

/// The largest single-precision number; a maximum of this size means unbounded.
inline constexpr float kUnbounded = std::numeric_limits<float>::max();

/// @brief What an element or a layout asks of its parent for one direction.
struct Constraint {
    float max = kUnbounded;
    float max_percent = 100.0F;
    float min = 0.0F;
    float min_percent = 0.0F;
    float preferred = 0.0F;
    float stretch = 0.0F;

    /// Fixes the size: minimum and maximum both become `size`.
    [[nodiscard]] Constraint fixed(float size) const;
    /// Clamps each field into its valid range (maximum finite and ≤ 100 %, minimum ≥ 0, stretch ≤
    /// 1).
    [[nodiscard]] Constraint normalized() const;
    /// Replaces the stretch factor.
    [[nodiscard]] Constraint with_stretch(float s) const;

    friend bool operator==(const Constraint&, const Constraint&) = default;
};

/// @brief How a box layout places its cells when it has room to spare along its axis.
enum class Alignment { Stretch, Start, Center, End, SpaceBetween, SpaceAround };

/// @brief Padding at the start and the end of one direction.
struct Padding {
    float begin = 0.0F;
    float end = 0.0F;
};

/// @brief One box layout along its axis: the size to fill and the cells' records in order.
struct BoxLayoutData {
    float size = 0.0F;
    float spacing = 0.0F;
    Padding padding;
    Alignment alignment = Alignment::Stretch;
    std::vector<Constraint> cells;
};

/// Positions and sizes along the axis, two numbers per cell (position from the layout's origin,
/// padding included, then size).
[[nodiscard]] std::vector<float> solve_box_layout(const BoxLayoutData& data);

/// The record a box layout reports along its own axis.
[[nodiscard]] Constraint record_along(const std::vector<Constraint>& cells, float spacing,
                                      Padding padding, Alignment alignment);

/// The record a box layout reports across its axis.
[[nodiscard]] Constraint record_across(const std::vector<Constraint>& cells, Padding padding);

/// Position and size of a cell across the axis: after the first padding, filling the rest, kept
/// within the cell's own minimum and maximum.
struct Span {
    float pos = 0.0F;
    float size = 0.0F;
};
[[nodiscard]] Span place_across(const Constraint& cell, float size, Padding padding);

}  // namespace dosario::gui::layout
