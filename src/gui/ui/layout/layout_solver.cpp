#include "gui/ui/layout/layout_solver.hpp"

#include <algorithm>
#include <cstddef>

namespace dosario::gui::layout {

Constraint Constraint::fixed(float size) const {
    Constraint c = *this;
    c.min = size;
    c.max = size;
    return c;
}

Constraint Constraint::normalized() const {
    Constraint c = *this;
    c.max = std::min(c.max, kUnbounded);
    c.max_percent = std::min(c.max_percent, 100.0F);
    c.min = std::max(c.min, 0.0F);
    c.min_percent = std::max(c.min_percent, 0.0F);
    c.preferred = std::max(c.preferred, 0.0F);
    c.stretch = std::min(c.stretch, 1.0F);
    return c;
}

Constraint Constraint::with_stretch(float s) const {
    Constraint c = *this;
    c.stretch = s;
    return c;
}

namespace {

// Sums that saturate at the unbounded size instead of overflowing to infinity.
float saturating_add(float a, float b) {
    const double sum = static_cast<double>(a) + static_cast<double>(b);
    return sum >= static_cast<double>(kUnbounded) ? kUnbounded : static_cast<float>(sum);
}

struct Cell {
    float min;
    float max;
    float pref;
    float stretch;
    float size;
};

// Moves the movable cells by shares of `gap` in proportion to `weight`, each stopping at its bound
// (water filling: cells whose room runs out first are pinned, the rest share what is left).
// `levels` is scratch space: (room ÷ weight, cell index) of each movable cell.
template <bool Grow, class Weight>
float fill(std::vector<Cell>& cells, float gap, Weight weight,
           std::vector<std::pair<double, std::size_t>>& levels) {
    levels.clear();
    double total_weight = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const float room = Grow ? c.max - c.size : c.size - c.min;
        const float w = weight(c);
        if (room > 0.0F && w > 0.0F) {
            levels.emplace_back(static_cast<double>(room) / w, i);
            total_weight += w;
        }
    }
    if (levels.empty()) return gap;
    std::sort(levels.begin(), levels.end());
    // Find the common level t: every cell moves by weight × t, or its whole room when smaller.
    double remaining = gap;
    double level = 0;
    std::size_t pinned = 0;
    for (; pinned < levels.size(); ++pinned) {
        const double next = levels[pinned].first;
        const double needed = (next - level) * total_weight;
        if (needed >= remaining) break;
        remaining -= needed;
        level = next;
        total_weight -= weight(cells[levels[pinned].second]);
    }
    if (pinned < levels.size() && total_weight > 0) {
        level += remaining / total_weight;
        remaining = 0;
    }
    for (const auto& [own_level, i] : levels) {
        Cell& c = cells[i];
        const auto move = static_cast<float>(std::min(own_level, level) * weight(c));
        c.size = Grow ? std::min(c.max, c.size + move) : std::max(c.min, c.size - move);
    }
    return static_cast<float>(remaining);
}

// Grows (or shrinks) the cells that can still move until their sizes add up to `target`: shares in
// proportion to the stretch factors; once no cell with a stretch factor can move, equal shares
// among the cells that still can.
template <bool Grow>
void adjust(std::vector<Cell>& cells, float target) {
    double current = 0;
    for (const auto& c : cells) current += c.size;
    float gap = static_cast<float>(Grow ? target - current : current - target);
    if (gap <= 0.0F) return;
    std::vector<std::pair<double, std::size_t>> levels;
    levels.reserve(cells.size());
    gap = fill<Grow>(
        cells, gap, [](const Cell& c) { return c.stretch; }, levels);
    if (gap <= 0.0F) return;
    fill<Grow>(
        cells, gap, [](const Cell&) { return 1.0F; }, levels);
}

}  // namespace

std::vector<float> solve_box_layout(const BoxLayoutData& data) {
    const std::size_t n = data.cells.size();
    std::vector<float> out;
    if (n == 0) return out;
    out.reserve(n * 2);

    const float without_padding = data.size - data.padding.begin - data.padding.end;
    const float content = without_padding - data.spacing * static_cast<float>(n - 1);

    std::vector<Cell> cells;
    cells.reserve(n);
    float pref_sum = 0.0F;
    for (const auto& c : data.cells) {
        const float min = std::max(c.min, without_padding * c.min_percent / 100.0F);
        const float max = std::max(min, std::min(c.max, without_padding * c.max_percent / 100.0F));
        const float pref = std::clamp(c.preferred, min, max);
        cells.push_back({min, max, pref, c.stretch, pref});
        pref_sum += pref;
    }

    float start = data.padding.begin;
    float gap = data.spacing;
    const bool fits = content > pref_sum;
    if (data.alignment == Alignment::Stretch || !fits) {
        if (pref_sum < content) {
            adjust<true>(cells, content);
        } else {
            adjust<false>(cells, content);
        }
    } else {
        const float spare = content - pref_sum;
        switch (data.alignment) {
            case Alignment::Start:
                break;
            case Alignment::Center:
                start += spare / 2.0F;
                break;
            case Alignment::End:
                start += spare;
                break;
            case Alignment::SpaceBetween:
                // A single cell stays at the start.
                if (n > 1) gap += spare / static_cast<float>(n - 1);
                break;
            case Alignment::SpaceAround: {
                const float around = spare / static_cast<float>(n);
                start += around / 2.0F;
                gap += around;
                break;
            }
            case Alignment::Stretch:
                break;
        }
    }

    float pos = start;
    for (const auto& c : cells) {
        out.push_back(pos);
        out.push_back(c.size);
        pos += c.size + gap;
    }
    return out;
}

Constraint record_along(const std::vector<Constraint>& cells, float spacing, Padding padding,
                        Alignment alignment) {
    const float extra = padding.begin + padding.end +
                        (cells.empty() ? 0.0F : spacing * static_cast<float>(cells.size() - 1));
    Constraint r;
    r.min = extra;
    r.preferred = extra;
    float max = extra;
    float stretch = 0.0F;
    for (const auto& c : cells) {
        r.min += c.min;
        r.preferred += std::clamp(c.preferred, c.min, std::max(c.min, c.max));
        max = saturating_add(max, c.max);
        stretch += c.stretch;
    }
    r.max = alignment == Alignment::Stretch ? std::max(max, r.min) : kUnbounded;
    r.max_percent = 100.0F;
    r.min_percent = 0.0F;
    r.stretch = stretch;
    return r;
}

Constraint record_across(const std::vector<Constraint>& cells, Padding padding) {
    const float extra = padding.begin + padding.end;
    Constraint r;
    if (cells.empty()) {
        r.min = extra;
        r.preferred = extra;
        return r;
    }
    float min = 0.0F;
    float smallest_max = kUnbounded;
    float pref = 0.0F;
    float max_percent = 100.0F;
    float min_percent = 0.0F;
    float stretch = kUnbounded;
    for (const auto& c : cells) {
        min = std::max(min, c.min);
        smallest_max = std::min(smallest_max, c.max);
        pref = std::max(pref, c.preferred);
        max_percent = std::min(max_percent, c.max_percent);
        min_percent = std::max(min_percent, c.min_percent);
        stretch = std::min(stretch, c.stretch);
    }
    const float max = std::max(smallest_max, min);
    r.min = min + extra;
    r.max = saturating_add(max, extra);
    r.preferred = std::clamp(pref, min, max) + extra;
    r.max_percent = max_percent;
    r.min_percent = min_percent;
    r.stretch = stretch;
    return r;
}

Span place_across(const Constraint& cell, float size, Padding padding) {
    const float available = std::max(0.0F, size - padding.begin - padding.end);
    return {padding.begin, std::clamp(available, cell.min, std::max(cell.min, cell.max))};
}

}  // namespace dosario::gui::layout
