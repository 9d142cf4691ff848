#pragma once
// ViewBoxPolylines: a chart line's path commands read and fitted in C++ for a QML Shape.

#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "gui/ui/charts/path_commands.hpp"

namespace dosario::gui {

/// @brief The lines of a text of path commands in a 100 × 100 box, fitted onto a chart of the
/// given size; `polylines` feeds a `PathMultiline`. The commands are read again only when they
/// change; a new size or fit only maps the points again.
class ViewBoxPolylines : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(ViewBoxPolylines)
    /// Path commands ("M 0 80 L 20 60 …", y downwards); unreadable ones give no lines.
    Q_PROPERTY(QString commands READ commands WRITE setCommands NOTIFY commandsChanged)
    /// "uniform": both axes scaled alike, the box centred; anything else stretches each axis.
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    /// Added to every point of `polylines` (where the drawing shape's origin lies).
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    /// The number of sub-paths read.
    Q_PROPERTY(int count READ count NOTIFY linesChanged)
    /// The sub-paths in box units: a list of lists of points.
    Q_PROPERTY(QVariantList subpaths READ subpaths NOTIFY linesChanged)
    /// The sub-paths on the chart, without the offset: a list of lists of points.
    Q_PROPERTY(QVariantList pixelPaths READ pixelPaths NOTIFY pointsChanged)
    /// The sub-paths on the chart, offset, as a `PathMultiline` takes them (a QList<QPolygonF>).
    Q_PROPERTY(QVariant polylines READ polylinesValue NOTIFY pointsChanged)

  public:
    explicit ViewBoxPolylines(QObject* parent = nullptr);

    [[nodiscard]] QString commands() const { return commands_; }
    [[nodiscard]] QString fit() const { return fit_; }
    [[nodiscard]] qreal width() const { return width_; }
    [[nodiscard]] qreal height() const { return height_; }
    [[nodiscard]] qreal strokeWidth() const { return stroke_width_; }
    [[nodiscard]] QPointF offset() const { return offset_; }
    [[nodiscard]] int count() const { return static_cast<int>(lines_.size()); }
    [[nodiscard]] QVariantList subpaths() const;
    [[nodiscard]] QVariantList pixelPaths() const;
    [[nodiscard]] const QList<QPolygonF>& polylines() const { return polylines_; }
    [[nodiscard]] QVariant polylinesValue() const { return QVariant::fromValue(polylines_); }

    void setCommands(const QString& commands);
    void setFit(const QString& fit);
    void setWidth(qreal width);
    void setHeight(qreal height);
    void setStrokeWidth(qreal width);
    void setOffset(QPointF offset);

    void classBegin() override;
    void componentComplete() override;

  signals:
    void commandsChanged();
    void fitChanged();
    void widthChanged();
    void heightChanged();
    void strokeWidthChanged();
    void offsetChanged();
    void linesChanged();
    void pointsChanged();

  private:
    [[nodiscard]] charts::ViewBoxFit view_box_fit() const;
    void read_commands();
    void map_points();

    QString commands_;
    QString fit_ = QStringLiteral("stretch");
    qreal width_ = 0;
    qreal height_ = 0;
    qreal stroke_width_ = 1;
    QPointF offset_;
    bool completed_ = true;  // false while QML sets the first values
    QList<QPolygonF> lines_;
    QList<QPolygonF> polylines_;
};

}  // namespace dosario::gui
