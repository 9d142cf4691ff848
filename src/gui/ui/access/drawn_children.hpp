#pragma once
// What assistive technology finds of the items the window draws: the one rule of what is drawn,
// and the drawn accessible children of an item, kept between queries.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include "gui/ui/signal_relay.hpp"

class QAccessibleInterface;
class QObject;
class QQuickItem;

namespace dosario::gui {

/// Whether the window draws `item` where the user sees it: the item is shown, neither it nor an
/// ancestor is transparent or a layer that an overlay covers, and a scroll bar draws its handle
/// or its track (a bar shown as needed is drawn only while it is in use). Whether it is scrolled
/// out of sight is another matter (it is drawn, but clipped).
[[nodiscard]] bool drawn(const QQuickItem* item);

/// @brief The accessible children of one item (or of a window: of its content item) that are
/// drawn, kept from one query to the next.
///
/// They are Qt Quick's: the nearest accessible items under it, in the items' order; less those
/// that are hidden or transparent, the layers that an overlay covers, scroll bars that draw
/// nothing, and everything under them. Qt Quick finds them anew, by walking the items, at every
/// query of a child, so that reading every child of a window walks its whole scene once per
/// child; these are found in one walk, when first asked for after a change: a child added,
/// removed, shown, hidden, made transparent, ignored or restacked under the item, a layer covered
/// or uncovered anywhere, or accessibility turned on or off. What a walk learns of each item
/// (whether it is accessible, the watches on it) is kept for the next walk while the item lives, so
/// that a walk after a change costs little more than the items' own lists.
class DrawnChildren {
  public:
    /// The children of `owner`, a Qt Quick item or window.
    explicit DrawnChildren(QObject* owner) : owner_(owner) {}
    ~DrawnChildren();
    DrawnChildren(const DrawnChildren&) = delete;
    DrawnChildren& operator=(const DrawnChildren&) = delete;

    [[nodiscard]] int count() const;
    /// The child at `index`, or null.
    [[nodiscard]] QAccessibleInterface* at(int index) const;
    /// The index of `child`, or -1.
    [[nodiscard]] int index_of(const QAccessibleInterface* child) const;
    /// The deepest accessible node drawn at the screen point (`x`, `y`) among the children and
    /// their descendants, looked for from the topmost child down as Qt Quick looks (a child
    /// that does not clip may hold descendants outside itself); null when none is there.
    [[nodiscard]] QAccessibleInterface* at_point(int x, int y) const;

  private:
    // Where a child stands in the drawing order: for each level from the owner down, its z and
    // its place among its siblings.
    using PaintKey = std::vector<std::pair<double, int>>;

    /// @brief What is known of one item under the owner, kept while it lives and the walks meet
    /// it: whether it is accessible, and the watches of the changes that change the children.
    struct Met {
        bool accessible = false;
        bool relearn = false;    ///< set when its `Accessible.ignored` has changed since
        std::uint64_t walk = 0;  ///< the last walk that met it
        std::vector<QMetaObject::Connection> watches;
        std::unique_ptr<SignalRelay> ignored;  ///< its `Accessible.ignored` changes
    };

    void refresh() const;
    void fill() const;
    void visit(QQuickItem* parent, PaintKey& path) const;
    Met& meet(QQuickItem* item) const;
    void forget(Met& met) const;
    void forget_all() const;
    template <class Signal>
    QMetaObject::Connection watch(const QQuickItem* item, Signal signal) const;

    QPointer<QObject> owner_;
    mutable std::vector<QPointer<QQuickItem>> children_;
    mutable QHash<const QObject*, int> indices_;
    mutable std::vector<PaintKey> keys_;
    mutable std::vector<int> topmost_first_;  ///< indices of `children_`, made when needed
    mutable std::unordered_map<const QQuickItem*, Met> met_;
    mutable std::vector<QMetaObject::Connection> walk_watches_;  ///< those of one walk only
    mutable std::uint64_t walks_ = 0;
    mutable bool valid_ = false;
    mutable std::uint64_t covering_seen_ = 0;
    mutable std::uint64_t activations_seen_ = 0;
};

}  // namespace dosario::gui
