#pragma once
// Covering: the one rule for overlays and modal pop-ups; what they cover takes no input.

#include <cstdint>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace dosario::gui {

/// @brief `Covering.active` of one overlay: while it holds, what is drawn beneath it is disabled.
///
/// On an item (an overlay's place, such as a Loader), "beneath" means the siblings that its parent
/// draws under it; on a pop-up (`Popup`), everything the window draws under the pop-up: the
/// window's content and the pop-ups below it. A covered layer is disabled, so neither keys, clicks,
/// Tab nor assistive technology reach it, and it is enabled again when the last overlay above it
/// ends. An item overlay takes the keyboard focus when it starts (a pop-up takes its own); when it
/// ends, the item that had the focus before gets it back, if it can still take it. A layer that
/// was disabled of its own stays so; while covered, a layer's own `enabled` is left to this rule.
class CoveringAttached final : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

  public:
    explicit CoveringAttached(QObject* owner);
    ~CoveringAttached() override;
    Q_DISABLE_COPY_MOVE(CoveringAttached)

    [[nodiscard]] bool active() const { return active_; }
    void setActive(bool active);

  signals:
    void activeChanged();

  private:
    // The overlay's own item: the owner, or a pop-up's item in the window's pop-up layer.
    [[nodiscard]] QQuickItem* layer() const;
    // Where the covering stops climbing: the owner's parent, or for a pop-up the window's content.
    [[nodiscard]] QQuickItem* top(QQuickItem* layer) const;
    void cover();
    void uncover();
    // Whether `item` lies in one of the layers this overlay covers now.
    [[nodiscard]] bool covers(const QQuickItem* item) const;

    QObject* owner_;
    bool active_ = false;
    bool covering_ = false;
    std::vector<QPointer<QQuickItem>> covered_;
    QPointer<QQuickItem> layer_;
    QPointer<QQuickItem> focus_before_;
    // An item overlay's window's focus, the last time it was outside the overlay.
    QPointer<QQuickItem> last_outside_;
    QMetaObject::Connection focus_watch_;
};

/// @brief Gives every item and pop-up the `Covering` attached properties (`Covering.active: …`).
class Covering : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Covering only gives attached properties.")
    QML_ATTACHED(dosario::gui::CoveringAttached)

  public:
    using QObject::QObject;
    static CoveringAttached* qmlAttachedProperties(QObject* object);
};

/// Whether `item` is itself a layer that an overlay covers now (not merely inside one).
[[nodiscard]] bool covered_layer(const QQuickItem* item);

/// How many times the set of covered layers has changed so far: what is covered is the same as
/// when this last read the same.
[[nodiscard]] std::uint64_t covering_changes();

}  // namespace dosario::gui
