#pragma once
// Reading the charts' path commands ("M 0 80 L 20 60 …") and fitting them onto a chart.

#include <QList>
#include <QPolygonF>
#include <QStringView>

namespace dosario::gui::charts {

/// @brief The lines of `commands`, one polyline per sub-path, in the commands' own units.
/// Move-to, line-to, horizontal, vertical and close commands are read, absolute (upper case) or
/// relative (lower case); numbers may carry a sign, a fraction and an exponent; blanks, commas
/// and any other characters between them only separate. Further pairs after a move-to are
/// line-tos; a close adds the sub-path's start and begins a new sub-path there. Anything else
/// (an unknown command, a missing number, a line before the first move) reads as no lines.
[[nodiscard]] QList<QPolygonF> parse_path_commands(QStringView commands);

/// @brief How the commands' 100 × 100 box is laid onto a chart of `width` × `height` drawn with
/// lines `stroke_width` wide.
struct ViewBoxFit {
    double width = 0;
    double height = 0;
    double stroke_width = 1;
    /// Both axes scaled alike and the box centred; otherwise each axis fills the chart inset by
    /// half the stroke.
    bool uniform = false;

    /// The scale of both axes of the uniform fit (never below 0).
    [[nodiscard]] double uniform_scale() const;
    /// A point of the box on the chart.
    [[nodiscard]] QPointF map(QPointF p) const;
};

/// @brief `lines` mapped through `fit`, each point then moved by `offset`.
[[nodiscard]] QList<QPolygonF> fit_polylines(const QList<QPolygonF>& lines, const ViewBoxFit& fit,
                                             QPointF offset = {});

}  // namespace dosario::gui::charts
