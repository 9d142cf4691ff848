import QtQuick
import Dosario.Widgets

// One hidden chart in the detail form's chart list: the chart's title on a 28 px strip with
// corners of 4 that lights up under the pointer. A click raises `picked`.
OptionRow {
    objectName: "chart-list-row"
    rowHeight: 28
    radius: 4
}
