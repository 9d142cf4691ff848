import QtQuick
import Dosario.Performance

// The sales performance screen for screenshots (1280 × 800). Pass `dateRangePopupOpen=true`,
// `granularityMenuOpen=true` or `compareEnabled=false` with --prop, and --hover x,y to show the
// gross volume chart's marker (the plot starts near x 469, y 447 at this size).
PerformanceView {
    width: 1280
    height: 800
}
