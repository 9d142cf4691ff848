#include "gui/ui/layout/box_layout.hpp"

#include <algorithm>
#include <cmath>

#include <QQmlEngine>
#include <QScopedValueRollback>

namespace dosario::gui {

namespace {

constexpr qreal kUnset = std::numeric_limits<qreal>::quiet_NaN();

bool is_set(qreal v) {
    return !std::isnan(v);
}

// The item whose size a cell reports: a Loader stands for the item it has loaded.
QQuickItem* content_of(QQuickItem* item) {
    if (item->inherits("QQuickLoader")) {
        return item->property("item").value<QQuickItem*>();
    }
    return item;
}

BoxLayoutAttached* attached_of(QQuickItem* item) {
    return qobject_cast<BoxLayoutAttached*>(
        qmlAttachedPropertiesObject<BoxLayout>(item, /*create=*/false));
}

// The element's own record: texts and controls ask for their measured size, rounded up to whole
// pixels, as minimum and preferred (a wrapping text has no minimum width); other items prefer
// their implicit size and may shrink to nothing.
layout::Constraint own_record(QQuickItem* item, Qt::Orientation o) {
    if (auto* box = qobject_cast<BoxLayout*>(item)) return box->record(o);
    layout::Constraint c;
    const qreal implicit = o == Qt::Horizontal ? item->implicitWidth() : item->implicitHeight();
    const bool text = item->inherits("QQuickText");
    const bool measured = text || item->inherits("QQuickControl") ||
                          item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    c.preferred = static_cast<float>(measured ? std::ceil(implicit) : implicit);
    if (measured) {
        const bool wraps = text && item->property("wrapMode").toInt() != 0;
        c.min = (wraps && o == Qt::Horizontal) ? 0.0F : c.preferred;
    }
    return c;
}

}  // namespace

BoxLayoutAttached::BoxLayoutAttached(QObject* owner) : QObject(owner) {
    for (auto& row : values_) {
        for (auto& v : row) v = kUnset;
    }
    // A change of a cell's constraints re-solves the layout holding it.
    connect(this, &BoxLayoutAttached::changed, this, [this] {
        auto* item = qobject_cast<QQuickItem*>(parent());
        for (int depth = 0; item != nullptr && depth < 2; ++depth) {
            item = item->parentItem();
            if (auto* box = qobject_cast<BoxLayout*>(item)) {
                box->invalidate();
                return;
            }
        }
    });
}

void BoxLayoutAttached::setValue(Qt::Orientation o, Field f, qreal v) {
    qreal& slot = values_[o == Qt::Horizontal ? 0 : 1][f];
    if ((std::isnan(slot) && std::isnan(v)) || slot == v) return;
    slot = v;
    emit changed();
}

void BoxLayoutAttached::setNormalize(bool v) {
    if (normalize_ == v) return;
    normalize_ = v;
    emit changed();
}

layout::Constraint BoxLayoutAttached::apply(Qt::Orientation o, layout::Constraint c) const {
    if (normalize_) c = c.normalized();
    auto f = [&](Field field) { return value(o, field); };
    if (is_set(f(Min))) c.min = static_cast<float>(f(Min));
    if (is_set(f(Max))) c.max = static_cast<float>(f(Max));
    if (is_set(f(Pref))) c.preferred = static_cast<float>(f(Pref));
    if (is_set(f(MinPercent))) c.min_percent = static_cast<float>(f(MinPercent));
    if (is_set(f(MaxPercent))) c.max_percent = static_cast<float>(f(MaxPercent));
    if (is_set(f(Fixed))) c = c.fixed(static_cast<float>(f(Fixed)));
    if (is_set(f(Stretch))) c.stretch = static_cast<float>(f(Stretch));
    return c;
}

BoxLayout::BoxLayout(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, false);
}

BoxLayout::~BoxLayout() {
    // ~QQuickItem unparents the children after this destructor has run; their visibility changes
    // must no longer reach this object, so every tracked child is let go first.
    for (QQuickItem* child : childItems()) untrack(child);
}

BoxLayoutAttached* BoxLayout::qmlAttachedProperties(QObject* object) {
    return new BoxLayoutAttached(object);
}

void BoxLayout::setOrientation(Qt::Orientation o) {
    if (orientation_ == o) return;
    orientation_ = o;
    emit orientationChanged();
    invalidate();
}

void BoxLayout::setSpacing(qreal s) {
    if (spacing_ == s) return;
    spacing_ = s;
    emit spacingChanged();
    invalidate();
}

void BoxLayout::setPadding(qreal p) {
    bool changed = false;
    for (auto& v : padding_) {
        changed = changed || v != p;
        v = p;
    }
    if (!changed) return;
    emit paddingChanged();
    invalidate();
}

void BoxLayout::setPaddingAt(int index, qreal p) {
    if (padding_[index] == p) return;
    padding_[index] = p;
    emit paddingChanged();
    invalidate();
}

void BoxLayout::setAlignment(Alignment a) {
    if (alignment_ == a) return;
    alignment_ = a;
    emit alignmentChanged();
    invalidate();
}

layout::Padding BoxLayout::paddingFor(Qt::Orientation o) const {
    return o == Qt::Horizontal
               ? layout::Padding{static_cast<float>(padding_[0]), static_cast<float>(padding_[1])}
               : layout::Padding{static_cast<float>(padding_[2]), static_cast<float>(padding_[3])};
}

QList<QQuickItem*> BoxLayout::cells() const {
    QList<QQuickItem*> out;
    const bool shown = isVisible();
    for (QQuickItem* child : childItems()) {
        if (child->inherits("QQuickRepeater")) continue;
        if (shown && !child->isVisible()) continue;
        if (content_of(child) == nullptr) continue;  // an inactive Loader takes no room
        out.push_back(child);
    }
    return out;
}

layout::Constraint BoxLayout::cell_record(QQuickItem* item, Qt::Orientation o) {
    QQuickItem* content = content_of(item);
    layout::Constraint c = own_record(content != nullptr ? content : item, o);
    if (content != item && content != nullptr) {
        if (auto* a = attached_of(content)) c = a->apply(o, c);
    }
    if (auto* a = attached_of(item)) c = a->apply(o, c);
    return c;
}

void BoxLayout::ensureRecords() {
    if (!records_dirty_) return;
    records_dirty_ = false;
    // Measuring a text may lay it out and announce its new size right away; the size read here is
    // already the new one, so such announcements need no second pass.
    const QScopedValueRollback<bool> measuring(measuring_, true);
    std::vector<layout::Constraint> along;
    std::vector<layout::Constraint> across;
    const Qt::Orientation other = orientation_ == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    for (QQuickItem* child : cells()) {
        along.push_back(cell_record(child, orientation_));
        across.push_back(cell_record(child, other));
    }
    const auto align = static_cast<layout::Alignment>(alignment_);
    const int a = orientation_ == Qt::Horizontal ? 0 : 1;
    records_[a] =
        layout::record_along(along, static_cast<float>(spacing_), paddingFor(orientation_), align);
    records_[1 - a] = layout::record_across(across, paddingFor(other));
}

layout::Constraint BoxLayout::record(Qt::Orientation o) {
    ensureRecords();
    return records_[o == Qt::Horizontal ? 0 : 1];
}

QVariantMap BoxLayout::recordOf(Qt::Orientation o) {
    const auto r = record(o);
    return {{"max", r.max},
            {"maxPercent", r.max_percent},
            {"min", r.min},
            {"minPercent", r.min_percent},
            {"preferred", r.preferred},
            {"stretch", r.stretch}};
}

QList<qreal> BoxLayout::solution() {
    if (layout_pending_) forceLayout();
    return solution_;
}

void BoxLayout::invalidate() {
    if (measuring_) return;
    records_dirty_ = true;
    // While the layout is being created its cells come one by one; it measures them once, when
    // it is complete.
    if (!isComponentComplete()) return;
    // A cell whose records follow the size it is given (a row that wraps at its width) changes
    // them while it is being placed: the pass in progress looks at them once it is done.
    if (in_layout_) {
        changed_in_layout_ = true;
        return;
    }
    updateImplicitSize();
    emit recordsChanged();
    scheduleLayout();
}

void BoxLayout::scheduleLayout() {
    layout_pending_ = true;
    polish();
}

void BoxLayout::updateImplicitSize() {
    const auto h = record(Qt::Horizontal);
    const auto v = record(Qt::Vertical);
    setImplicitSize(h.preferred, v.preferred);
}

void BoxLayout::forceLayout() {
    // A pass may ask for another (its cells changed their records while being placed); a few
    // rounds settle what a frame's polishing would.
    updatePolish();
    for (int round = 0; layout_pending_ && round < 4; ++round) updatePolish();
}

void BoxLayout::updatePolish() {
    layout_pending_ = false;
    in_layout_ = true;
    const QList<QQuickItem*> items = cells();
    const Qt::Orientation other = orientation_ == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    layout::BoxLayoutData data;
    data.size = static_cast<float>(orientation_ == Qt::Horizontal ? width() : height());
    data.spacing = static_cast<float>(spacing_);
    data.padding = paddingFor(orientation_);
    data.alignment = static_cast<layout::Alignment>(alignment_);
    std::vector<layout::Constraint> across;
    data.cells.reserve(items.size());
    for (QQuickItem* child : items) {
        data.cells.push_back(cell_record(child, orientation_));
        across.push_back(cell_record(child, other));
    }
    const std::vector<float> solved_cells = layout::solve_box_layout(data);
    const float cross_size =
        static_cast<float>(orientation_ == Qt::Horizontal ? height() : width());
    const layout::Padding cross_padding = paddingFor(other);
    QList<qreal> next;
    next.reserve(static_cast<qsizetype>(solved_cells.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qreal pos = solved_cells[static_cast<std::size_t>(i) * 2];
        const qreal size = solved_cells[static_cast<std::size_t>(i) * 2 + 1];
        next.push_back(pos);
        next.push_back(size);
        const auto span =
            layout::place_across(across[static_cast<std::size_t>(i)], cross_size, cross_padding);
        QQuickItem* child = items[i];
        if (orientation_ == Qt::Horizontal) {
            child->setPosition({pos, span.pos});
            child->setSize({size, span.size});
        } else {
            child->setPosition({span.pos, pos});
            child->setSize({span.size, size});
        }
    }
    in_layout_ = false;
    if (next != solution_) {
        solution_ = next;
        emit solved();
    }
    if (changed_in_layout_) {
        changed_in_layout_ = false;
        // Placing the cells changed what some of them ask for: report the new records and lay
        // the cells out again. A cell that asks the same at its new size ends the round.
        bool moved = cells() != items;
        for (qsizetype i = 0; i < items.size() && !moved; ++i) {
            const auto k = static_cast<std::size_t>(i);
            moved = cell_record(items[i], orientation_) != data.cells[k] ||
                    cell_record(items[i], other) != across[k];
        }
        if (moved) {
            updateImplicitSize();
            emit recordsChanged();
            scheduleLayout();
        }
    }
}

void BoxLayout::track(QQuickItem* child) {
    auto relayout = [this] { invalidate(); };
    connect(child, &QQuickItem::implicitWidthChanged, this, relayout);
    connect(child, &QQuickItem::implicitHeightChanged, this, relayout);
    connect(child, &QQuickItem::visibleChanged, this, relayout);
    if (auto* box = qobject_cast<BoxLayout*>(child)) {
        connect(box, &BoxLayout::recordsChanged, this, relayout);
    }
    if (child->inherits("QQuickLoader")) {
        // Follow the loaded item's own constraints as well as its presence.
        auto follow = [this, child] {
            if (auto* box = qobject_cast<BoxLayout*>(content_of(child))) {
                connect(box, &BoxLayout::recordsChanged, this, &BoxLayout::invalidate,
                        Qt::UniqueConnection);
            }
        };
        connect(child, SIGNAL(itemChanged()), this, SLOT(invalidate()));
        QObject::connect(child, &QQuickItem::implicitHeightChanged, this, follow);
        QObject::connect(child, &QQuickItem::implicitWidthChanged, this, follow);
        follow();
    }
}

void BoxLayout::untrack(QQuickItem* child) {
    disconnect(child, nullptr, this, nullptr);
    if (child->inherits("QQuickLoader")) {
        if (QQuickItem* content = content_of(child)) disconnect(content, nullptr, this, nullptr);
    }
}

void BoxLayout::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) {
        track(value.item);
        invalidate();
    } else if (change == ItemChildRemovedChange) {
        untrack(value.item);
        invalidate();
    } else if (change == ItemVisibleHasChanged) {
        invalidate();
    }
    QQuickItem::itemChange(change, value);
}

void BoxLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) scheduleLayout();
}

void BoxLayout::componentComplete() {
    QQuickItem::componentComplete();
    invalidate();
}

}  // namespace dosario::gui
