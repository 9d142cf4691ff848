#pragma once
// BoxLayout: the QML box layout (horizontal or vertical) with exact constraint records.

#include <cmath>
#include <limits>

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQuickItem>

#include "gui/ui/layout/layout_solver.hpp"

namespace dosario::gui {

/// @brief Per-cell size constraints (`BoxLayout.minimumWidth: 40` …) set on a layout's children.
class BoxLayoutAttached final : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal minimumWidth READ minimumWidth WRITE setMinimumWidth NOTIFY changed)
    Q_PROPERTY(qreal maximumWidth READ maximumWidth WRITE setMaximumWidth NOTIFY changed)
    Q_PROPERTY(qreal preferredWidth READ preferredWidth WRITE setPreferredWidth NOTIFY changed)
    Q_PROPERTY(qreal minimumWidthPercent READ minimumWidthPercent WRITE setMinimumWidthPercent
                   NOTIFY changed)
    Q_PROPERTY(qreal maximumWidthPercent READ maximumWidthPercent WRITE setMaximumWidthPercent
                   NOTIFY changed)
    Q_PROPERTY(
        qreal horizontalStretch READ horizontalStretch WRITE setHorizontalStretch NOTIFY changed)
    Q_PROPERTY(qreal fixedWidth READ fixedWidth WRITE setFixedWidth NOTIFY changed)
    Q_PROPERTY(qreal minimumHeight READ minimumHeight WRITE setMinimumHeight NOTIFY changed)
    Q_PROPERTY(qreal maximumHeight READ maximumHeight WRITE setMaximumHeight NOTIFY changed)
    Q_PROPERTY(qreal preferredHeight READ preferredHeight WRITE setPreferredHeight NOTIFY changed)
    Q_PROPERTY(qreal minimumHeightPercent READ minimumHeightPercent WRITE setMinimumHeightPercent
                   NOTIFY changed)
    Q_PROPERTY(qreal maximumHeightPercent READ maximumHeightPercent WRITE setMaximumHeightPercent
                   NOTIFY changed)
    Q_PROPERTY(qreal verticalStretch READ verticalStretch WRITE setVerticalStretch NOTIFY changed)
    Q_PROPERTY(qreal fixedHeight READ fixedHeight WRITE setFixedHeight NOTIFY changed)
    /// Clamp the cell's own records into their valid ranges before the values above apply.
    Q_PROPERTY(bool normalize READ normalize WRITE setNormalize NOTIFY changed)

  public:
    explicit BoxLayoutAttached(QObject* owner);

    // One record field per direction; NaN means "not set, take the element's own".
    enum Field { Min, Max, Pref, MinPercent, MaxPercent, Stretch, Fixed, FieldCount };

    [[nodiscard]] qreal value(Qt::Orientation o, Field f) const {
        return values_[o == Qt::Horizontal ? 0 : 1][f];
    }
    void setValue(Qt::Orientation o, Field f, qreal v);
    /// Applies the set values to an element's own record for one direction.
    [[nodiscard]] layout::Constraint apply(Qt::Orientation o, layout::Constraint base) const;

    qreal minimumWidth() const { return value(Qt::Horizontal, Min); }
    qreal maximumWidth() const { return value(Qt::Horizontal, Max); }
    qreal preferredWidth() const { return value(Qt::Horizontal, Pref); }
    qreal minimumWidthPercent() const { return value(Qt::Horizontal, MinPercent); }
    qreal maximumWidthPercent() const { return value(Qt::Horizontal, MaxPercent); }
    qreal horizontalStretch() const { return value(Qt::Horizontal, Stretch); }
    qreal fixedWidth() const { return value(Qt::Horizontal, Fixed); }
    qreal minimumHeight() const { return value(Qt::Vertical, Min); }
    qreal maximumHeight() const { return value(Qt::Vertical, Max); }
    qreal preferredHeight() const { return value(Qt::Vertical, Pref); }
    qreal minimumHeightPercent() const { return value(Qt::Vertical, MinPercent); }
    qreal maximumHeightPercent() const { return value(Qt::Vertical, MaxPercent); }
    qreal verticalStretch() const { return value(Qt::Vertical, Stretch); }
    qreal fixedHeight() const { return value(Qt::Vertical, Fixed); }
    bool normalize() const { return normalize_; }

    void setMinimumWidth(qreal v) { setValue(Qt::Horizontal, Min, v); }
    void setMaximumWidth(qreal v) { setValue(Qt::Horizontal, Max, v); }
    void setPreferredWidth(qreal v) { setValue(Qt::Horizontal, Pref, v); }
    void setMinimumWidthPercent(qreal v) { setValue(Qt::Horizontal, MinPercent, v); }
    void setMaximumWidthPercent(qreal v) { setValue(Qt::Horizontal, MaxPercent, v); }
    void setHorizontalStretch(qreal v) { setValue(Qt::Horizontal, Stretch, v); }
    void setFixedWidth(qreal v) { setValue(Qt::Horizontal, Fixed, v); }
    void setMinimumHeight(qreal v) { setValue(Qt::Vertical, Min, v); }
    void setMaximumHeight(qreal v) { setValue(Qt::Vertical, Max, v); }
    void setPreferredHeight(qreal v) { setValue(Qt::Vertical, Pref, v); }
    void setMinimumHeightPercent(qreal v) { setValue(Qt::Vertical, MinPercent, v); }
    void setMaximumHeightPercent(qreal v) { setValue(Qt::Vertical, MaxPercent, v); }
    void setVerticalStretch(qreal v) { setValue(Qt::Vertical, Stretch, v); }
    void setFixedHeight(qreal v) { setValue(Qt::Vertical, Fixed, v); }
    void setNormalize(bool v);

  signals:
    void changed();

  private:
    qreal values_[2][FieldCount];
    bool normalize_ = false;
};

/// @brief A horizontal or vertical box layout: cells sized by their constraint records,
/// with spacing, padding and alignment; reports its own records to an enclosing layout.
class BoxLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(dosario::gui::BoxLayoutAttached)
    Q_PROPERTY(
        Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY paddingChanged)
    Q_PROPERTY(Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    /// Solved cells along the axis: position then size, per laid-out cell.
    Q_PROPERTY(QList<qreal> solution READ solution NOTIFY solved)
    Q_PROPERTY(qreal minimumWidth READ minimumWidth NOTIFY recordsChanged)
    Q_PROPERTY(qreal maximumWidth READ maximumWidth NOTIFY recordsChanged)
    Q_PROPERTY(qreal preferredWidth READ preferredWidth NOTIFY recordsChanged)
    Q_PROPERTY(qreal minimumHeight READ minimumHeight NOTIFY recordsChanged)
    Q_PROPERTY(qreal maximumHeight READ maximumHeight NOTIFY recordsChanged)
    Q_PROPERTY(qreal preferredHeight READ preferredHeight NOTIFY recordsChanged)

  public:
    enum Alignment { Stretch, Start, Center, End, SpaceBetween, SpaceAround };
    Q_ENUM(Alignment)

    explicit BoxLayout(QQuickItem* parent = nullptr);
    ~BoxLayout() override;

    static BoxLayoutAttached* qmlAttachedProperties(QObject* object);

    Qt::Orientation orientation() const { return orientation_; }
    void setOrientation(Qt::Orientation o);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal s);
    qreal padding() const { return padding_[0]; }
    void setPadding(qreal p);
    qreal leftPadding() const { return padding_[0]; }
    qreal rightPadding() const { return padding_[1]; }
    qreal topPadding() const { return padding_[2]; }
    qreal bottomPadding() const { return padding_[3]; }
    void setLeftPadding(qreal p) { setPaddingAt(0, p); }
    void setRightPadding(qreal p) { setPaddingAt(1, p); }
    void setTopPadding(qreal p) { setPaddingAt(2, p); }
    void setBottomPadding(qreal p) { setPaddingAt(3, p); }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    QList<qreal> solution();
    /// This layout's record for one direction (along or across its axis).
    [[nodiscard]] layout::Constraint record(Qt::Orientation o);
    qreal minimumWidth() { return record(Qt::Horizontal).min; }
    qreal maximumWidth() { return record(Qt::Horizontal).max; }
    qreal preferredWidth() { return record(Qt::Horizontal).preferred; }
    qreal minimumHeight() { return record(Qt::Vertical).min; }
    qreal maximumHeight() { return record(Qt::Vertical).max; }
    qreal preferredHeight() { return record(Qt::Vertical).preferred; }

    /// The record a child item contributes as a cell (its own, then the attached values).
    [[nodiscard]] static layout::Constraint cell_record(QQuickItem* item, Qt::Orientation o);

    /// Lays the cells out now instead of before the next frame.
    Q_INVOKABLE void forceLayout();
    /// A record as a map {max, maxPercent, min, minPercent, preferred, stretch}, for tests.
    Q_INVOKABLE QVariantMap recordOf(Qt::Orientation o);

  public slots:
    /// Recomputes the records and lays the cells out again before the next frame.
    void invalidate();

  signals:
    void orientationChanged();
    void spacingChanged();
    void paddingChanged();
    void alignmentChanged();
    void recordsChanged();
    void solved();

  protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

  private:
    void setPaddingAt(int index, qreal p);
    void track(QQuickItem* child);
    void untrack(QQuickItem* child);
    [[nodiscard]] QList<QQuickItem*> cells() const;
    [[nodiscard]] layout::Padding paddingFor(Qt::Orientation o) const;
    void ensureRecords();
    void scheduleLayout();
    void updateImplicitSize();

    Qt::Orientation orientation_ = Qt::Vertical;
    qreal spacing_ = 0;
    qreal padding_[4] = {0, 0, 0, 0};
    Alignment alignment_ = Stretch;
    bool records_dirty_ = true;
    bool in_layout_ = false;
    bool changed_in_layout_ = false;
    bool layout_pending_ = false;
    bool measuring_ = false;
    layout::Constraint records_[2];
    QList<qreal> solution_;
};

}  // namespace dosario::gui
