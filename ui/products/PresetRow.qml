import QtQuick
import Dosario.Widgets

// One period preset of the date-range picker's list: a 32 px option row, marked in indigo on a
// pale indigo strip while it is the picker's period.
OptionRow {
    rowHeight: 32
    selectedColor: Colors.indigo50
}
