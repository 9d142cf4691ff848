import QtQuick

// The dashed outline of a highlighted column on one of its row cells: left and right edges, so
// the lines join the header's into one band down the column.
ColumnOutline {
    withTop: false
}
