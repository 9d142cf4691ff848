#include "gui/ui/layout/covering.hpp"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QHash>
#include <QQuickWindow>

namespace dosario::gui {
namespace {

/// How many overlays cover a layer, and whether it was enabled before the first one came.
struct Hold {
    int count = 0;
    bool was_enabled = true;
    QMetaObject::Connection gone;
};

QHash<QQuickItem*, Hold>& holds() {
    static QHash<QQuickItem*, Hold> map;
    return map;
}

std::uint64_t& changes() {
    static std::uint64_t count = 0;
    return count;
}

std::vector<CoveringAttached*>& actives() {
    static std::vector<CoveringAttached*> list;
    return list;
}

// Disables `item` for one more overlay.
void hold(QQuickItem* item) {
    auto found = holds().find(item);
    if (found != holds().end()) {
        ++found->count;
        return;
    }
    Hold h;
    h.count = 1;
    // A layer disabled only through its parent counts as enabled of its own.
    const QQuickItem* parent = item->parentItem();
    h.was_enabled = item->isEnabled() || (parent != nullptr && !parent->isEnabled());
    h.gone = QObject::connect(item, &QObject::destroyed, item, [item] {
        holds().remove(item);
        ++changes();
    });
    holds().insert(item, h);
    ++changes();
    item->setEnabled(false);
}

// One overlay less over `item`; the last one gives it back its own state.
void release(QQuickItem* item) {
    auto found = holds().find(item);
    if (found == holds().end() || --found->count > 0) return;
    const bool was_enabled = found->was_enabled;
    QObject::disconnect(found->gone);
    holds().erase(found);
    ++changes();
    if (was_enabled) item->setEnabled(true);
}

bool within(const QQuickItem* outer, const QQuickItem* item) {
    return outer != nullptr && item != nullptr && (outer == item || outer->isAncestorOf(item));
}

// Whether the item lies beneath `node` among its parent's children: lower in z, or at the same z
// and earlier in order, as the scene draws them.
bool beneath(const QQuickItem* item, const QQuickItem* node, qsizetype item_at, qsizetype node_at) {
    return item->z() < node->z() || (item->z() == node->z() && item_at < node_at);
}

}  // namespace

CoveringAttached::CoveringAttached(QObject* owner) : QObject(owner), owner_(owner) {
    auto* item = qobject_cast<QQuickItem*>(owner);
    if (item == nullptr) return;
    // An overlay shown from the start covers once it is part of the scene.
    connect(item, &QQuickItem::parentChanged, this, [this] {
        if (active_ && !covering_) cover();
    });
    // What its content does on creation may take the focus before the overlay starts covering:
    // the item that had it last outside the overlay is the one to give it back to.
    auto follow = [this, item] {
        disconnect(focus_watch_);
        if (QQuickWindow* window = item->window()) {
            focus_watch_ =
                connect(window, &QQuickWindow::activeFocusItemChanged, this, [this, item, window] {
                    QQuickItem* focused = window->activeFocusItem();
                    if (focused != nullptr && !within(item, focused)) last_outside_ = focused;
                });
        }
    };
    connect(item, &QQuickItem::windowChanged, this, follow);
    follow();
}

CoveringAttached::~CoveringAttached() {
    if (!covering_) return;
    actives().erase(std::remove(actives().begin(), actives().end(), this), actives().end());
    if (QCoreApplication::instance() == nullptr) return;
    // Destroyed while covering: the scene around it may be going too, so the covered layers get
    // their state back once the destruction is over, those that are left.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [items = std::move(covered_)] {
            for (const QPointer<QQuickItem>& item : items) {
                if (item) release(item);
            }
        },
        Qt::QueuedConnection);
}

void CoveringAttached::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active_) {
        cover();
    } else {
        uncover();
    }
    emit activeChanged();
}

QQuickItem* CoveringAttached::layer() const {
    if (auto* item = qobject_cast<QQuickItem*>(owner_)) return item;
    // A pop-up: its content sits in the pop-up's own item, a child of the window's pop-up layer,
    // which is a child of the window's content item.
    auto* content = owner_->property("contentItem").value<QQuickItem*>();
    QQuickWindow* window = content != nullptr ? content->window() : nullptr;
    if (window == nullptr) return nullptr;
    QQuickItem* item = content;
    while (item->parentItem() != nullptr && item->parentItem()->parentItem() != nullptr &&
           item->parentItem()->parentItem() != window->contentItem())
        item = item->parentItem();
    return item->parentItem() != nullptr ? item : nullptr;
}

QQuickItem* CoveringAttached::top(QQuickItem* layer) const {
    if (layer == owner_) return layer->parentItem();
    return layer->window() != nullptr ? layer->window()->contentItem() : nullptr;
}

void CoveringAttached::cover() {
    QQuickItem* own = layer();
    QQuickItem* stop = own != nullptr ? top(own) : nullptr;
    if (stop == nullptr) return;
    covering_ = true;
    layer_ = own;
    actives().push_back(this);

    QQuickWindow* window = own->window();
    QQuickItem* focused = window != nullptr ? window->activeFocusItem() : nullptr;
    focus_before_ = within(own, focused) ? last_outside_.data() : focused;

    // Each level from the overlay up to where it stops: the siblings drawn beneath it.
    for (QQuickItem* node = own; node->parentItem() != nullptr; node = node->parentItem()) {
        const QList<QQuickItem*> siblings = node->parentItem()->childItems();
        const qsizetype node_at = siblings.indexOf(node);
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            QQuickItem* sibling = siblings[i];
            if (sibling == node || !beneath(sibling, node, i, node_at)) continue;
            hold(sibling);
            covered_.emplace_back(sibling);
        }
        if (node->parentItem() == stop) break;
    }

    // Keys go to what the user sees: an item overlay takes the focus that its covered layers
    // lost (a pop-up gives the focus to itself).
    if (own == owner_ && window != nullptr && !within(own, window->activeFocusItem()))
        own->forceActiveFocus(Qt::OtherFocusReason);
}

void CoveringAttached::uncover() {
    if (!covering_) return;
    covering_ = false;
    actives().erase(std::remove(actives().begin(), actives().end(), this), actives().end());
    const auto items = std::move(covered_);
    covered_.clear();
    for (const QPointer<QQuickItem>& item : items) {
        if (item) release(item);
    }

    // The item that had the focus before gets it back, unless another overlay holds it now or
    // the item can no longer take it (gone or hidden). Under another overlay still shown, that
    // one gives it back when it ends, unless it knows a better one.
    const QPointer<QQuickItem> before = std::exchange(focus_before_, nullptr);
    const QPointer<QQuickItem> own = std::exchange(layer_, nullptr);
    if (!before || before->window() == nullptr || !before->isVisible()) return;
    if (!before->isEnabled()) {
        for (CoveringAttached* other : actives()) {
            if (!other->covers(before)) continue;
            if (!other->focus_before_ || within(own, other->focus_before_))
                other->focus_before_ = before;
            break;
        }
        return;
    }
    const QQuickItem* now = before->window()->activeFocusItem();
    const bool elsewhere =
        std::any_of(actives().begin(), actives().end(),
                    [now](const CoveringAttached* c) { return within(c->layer_, now); });
    if (!elsewhere) before->forceActiveFocus(Qt::OtherFocusReason);
}

bool CoveringAttached::covers(const QQuickItem* item) const {
    return std::any_of(covered_.begin(), covered_.end(),
                       [item](const QPointer<QQuickItem>& layer) { return within(layer, item); });
}

CoveringAttached* Covering::qmlAttachedProperties(QObject* object) {
    return new CoveringAttached(object);
}

bool covered_layer(const QQuickItem* item) {
    return holds().contains(const_cast<QQuickItem*>(item));
}

std::uint64_t covering_changes() {
    return changes();
}

}  // namespace dosario::gui
