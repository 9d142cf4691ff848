import QtQuick

// The dashed outline of a highlighted column on its header cell: left, right and top edges.
ColumnOutline {
    withTop: true
}
