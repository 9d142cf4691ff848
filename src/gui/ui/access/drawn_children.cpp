#include "gui/ui/access/drawn_children.hpp"

#include <algorithm>
#include <numeric>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include "gui/ui/layout/covering.hpp"

namespace dosario::gui {
namespace {

/// @brief Counts the times accessibility is turned on or off: the controls that exist take their
/// part in the tree (or leave it) then, without a change of the items.
class Activations final : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool) override { ++count; }
    std::uint64_t count = 0;
};

std::uint64_t activation_changes() {
    // Kept for the whole run: Qt holds the observers until it ends.
    static Activations* const observer = [] {
        auto* o = new Activations();
        QAccessible::installActivationObserver(o);
        return o;
    }();
    return observer->count;
}

// Qt Quick's own mark of an item that takes part in the accessibility tree: its `Accessible`
// attached object (which the controls make as accessibility turns on), unless that says the item
// is ignored. An item so ignored may still have an interface, made before it was.
QObject* accessible_attached(const QQuickItem* item) {
    for (QObject* c : item->children()) {
        if (qstrcmp(c->metaObject()->className(), "QQuickAccessibleAttached") == 0) return c;
    }
    return nullptr;
}

bool transparent(const QQuickItem* item) {
    return qFuzzyIsNull(item->opacity());
}

// The parts a scroll bar draws: its handle and its track.
QQuickItem* scroll_bar_part(const QQuickItem* bar, const char* part) {
    return bar->property(part).value<QQuickItem*>();
}

bool scroll_bar(const QQuickItem* item) {
    return item->inherits("QQuickScrollBar");
}

// Whether a scroll bar draws anything: the styles fade the handle of a bar shown as needed in
// while the bar is in use (pressed, hovered, its view moving) and out again after.
bool bar_draws(const QQuickItem* bar) {
    for (const char* part : {"contentItem", "background"}) {
        const QQuickItem* p = scroll_bar_part(bar, part);
        if (p != nullptr && p->isVisible() && !transparent(p)) return true;
    }
    return false;
}

}  // namespace

bool drawn(const QQuickItem* item) {
    if (item == nullptr || !item->isVisible()) return false;
    if (scroll_bar(item) && !bar_draws(item)) return false;
    for (const QQuickItem* i = item; i != nullptr; i = i->parentItem()) {
        if (transparent(i) || covered_layer(i)) return false;
    }
    return true;
}

DrawnChildren::~DrawnChildren() {
    forget_all();
}

int DrawnChildren::count() const {
    refresh();
    return static_cast<int>(children_.size());
}

QAccessibleInterface* DrawnChildren::at(int index) const {
    refresh();
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    QQuickItem* child = children_[static_cast<std::size_t>(index)];
    return child != nullptr ? QAccessible::queryAccessibleInterface(child) : nullptr;
}

int DrawnChildren::index_of(const QAccessibleInterface* child) const {
    if (child == nullptr || child->object() == nullptr) return -1;
    refresh();
    return indices_.value(child->object(), -1);
}

QAccessibleInterface* DrawnChildren::at_point(int x, int y) const {
    refresh();
    if (topmost_first_.size() != children_.size()) {
        topmost_first_.resize(children_.size());
        std::iota(topmost_first_.begin(), topmost_first_.end(), 0);
        std::sort(topmost_first_.begin(), topmost_first_.end(),
                  [this](int a, int b) { return keys_[a] > keys_[b]; });
    }
    std::vector<QPointer<QQuickItem>> order;
    order.reserve(topmost_first_.size());
    for (const int i : topmost_first_) order.push_back(children_[static_cast<std::size_t>(i)]);
    for (const QPointer<QQuickItem>& child : order) {
        QAccessibleInterface* node =
            child != nullptr ? QAccessible::queryAccessibleInterface(child) : nullptr;
        if (node == nullptr) continue;
        if (QAccessibleInterface* deeper = node->childAt(x, y)) return deeper;
        if (!node->state().invisible && node->rect().contains(x, y)) return node;
    }
    return nullptr;
}

void DrawnChildren::refresh() const {
    if (activations_seen_ != activation_changes()) {
        // The controls take their part in the tree, or leave it: what was learnt is void.
        forget_all();
        activations_seen_ = activation_changes();
        valid_ = false;
    }
    if (valid_ && covering_seen_ == covering_changes()) return;
    fill();
}

template <class Signal>
QMetaObject::Connection DrawnChildren::watch(const QQuickItem* item, Signal signal) const {
    return QObject::connect(item, signal, [this] { valid_ = false; });
}

DrawnChildren::Met& DrawnChildren::meet(QQuickItem* item) const {
    auto found = met_.find(item);
    if (found != met_.end() && found->second.relearn) {
        forget(found->second);
        met_.erase(found);
        found = met_.end();
    }
    if (found == met_.end()) {
        Met m;
        QObject* attached = accessible_attached(item);
        m.accessible = attached != nullptr && !attached->property("ignored").toBool();
        if (attached != nullptr) {
            m.ignored = std::make_unique<SignalRelay>(attached, "ignoredChanged", nullptr);
            m.ignored->set_handler([this, item](const QVariantList&) {
                if (auto it = met_.find(item); it != met_.end()) it->second.relearn = true;
                valid_ = false;
            });
        }
        m.watches.push_back(watch(item, &QQuickItem::visibleChanged));
        m.watches.push_back(watch(item, &QQuickItem::opacityChanged));
        m.watches.push_back(watch(item, &QQuickItem::zChanged));
        // What an accessible item holds is its own children's.
        if (!m.accessible) m.watches.push_back(watch(item, &QQuickItem::childrenChanged));
        m.watches.push_back(QObject::connect(item, &QObject::destroyed, [this, item] {
            auto gone = met_.find(item);
            if (gone == met_.end()) return;
            forget(gone->second);
            met_.erase(gone);
            valid_ = false;
        }));
        found = met_.emplace(item, std::move(m)).first;
    }
    found->second.walk = walks_;
    return found->second;
}

void DrawnChildren::forget(Met& met) const {
    for (const auto& w : met.watches) QObject::disconnect(w);
    met.watches.clear();
    met.ignored.reset();
}

void DrawnChildren::forget_all() const {
    for (const auto& w : walk_watches_) QObject::disconnect(w);
    walk_watches_.clear();
    for (auto& [item, met] : met_) forget(met);
    met_.clear();
}

void DrawnChildren::fill() const {
    for (const auto& w : walk_watches_) QObject::disconnect(w);
    walk_watches_.clear();
    children_.clear();
    indices_.clear();
    keys_.clear();
    topmost_first_.clear();
    ++walks_;
    // What the walk meets may change it again (a watched signal sets this back).
    valid_ = true;
    covering_seen_ = covering_changes();
    QQuickItem* root = qobject_cast<QQuickItem*>(owner_.data());
    if (auto* window = qobject_cast<QQuickWindow*>(owner_.data())) root = window->contentItem();
    if (root != nullptr) {
        walk_watches_.push_back(watch(root, &QQuickItem::childrenChanged));
        PaintKey path;
        visit(root, path);
    }
    // The items this walk did not meet are no longer under the owner, or lie under what is not
    // drawn: the walk that meets them again learns them anew.
    for (auto it = met_.begin(); it != met_.end();) {
        if (it->second.walk == walks_) {
            ++it;
            continue;
        }
        forget(it->second);
        it = met_.erase(it);
    }
}

void DrawnChildren::visit(QQuickItem* parent, PaintKey& path) const {
    const QList<QQuickItem*> items = parent->childItems();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QQuickItem* item = items[i];
        const Met& met = meet(item);
        // Nothing under an item that is not drawn is drawn.
        if (!item->isVisible() || transparent(item) || covered_layer(item)) continue;
        path.emplace_back(item->z(), static_cast<int>(i));
        if (!met.accessible) {
            // No accessible item: what it holds stands in its place.
            visit(item, path);
        } else if (!scroll_bar(item)) {
            indices_.insert(item, static_cast<int>(children_.size()));
            children_.emplace_back(item);
            keys_.push_back(path);
        } else {
            for (const char* part : {"contentItem", "background"}) {
                if (const QQuickItem* p = scroll_bar_part(item, part)) {
                    walk_watches_.push_back(watch(p, &QQuickItem::visibleChanged));
                    walk_watches_.push_back(watch(p, &QQuickItem::opacityChanged));
                }
            }
            if (bar_draws(item)) {
                indices_.insert(item, static_cast<int>(children_.size()));
                children_.emplace_back(item);
                keys_.push_back(path);
            }
        }
        path.pop_back();
    }
}

}  // namespace dosario::gui
