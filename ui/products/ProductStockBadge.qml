import QtQuick
import Dosario.Widgets

// The stock-level pill of a product row: a glyph and the level's name on a tinted pill, centred
// in its column at the top of the row. Levels other than "optimo" and "aceptable" show as
// critical.
Item {
    id: root

    // "optimo", "aceptable" or "critico".
    property string level: "critico"

    readonly property bool optimal: level === "optimo"
    readonly property bool acceptable: !optimal && level === "aceptable"
    readonly property color accent: optimal ? Colors.emerald600
                                            : (acceptable ? Colors.amber600 : Colors.red600)
    readonly property real pillWidth: 8 + glyph.implicitWidth + 4 + label.implicitWidth + 8

    Rectangle {
        objectName: "stock-level-badge"
        // Centred while it fits; a wider pill starts at the cell's left edge.
        x: Math.max(0, (root.width - width) / 2)
        y: 0
        width: root.pillWidth
        height: 24
        radius: 12
        border.width: 1
        border.color: root.accent
        color: root.optimal ? Colors.emerald50 : (root.acceptable ? Colors.amber50 : Colors.red50)

        Text {
            id: glyph
            objectName: "stock-level-glyph"
            x: 8
            width: implicitWidth
            height: 24
            text: root.optimal ? "✓" : (root.acceptable ? "⚠" : "✗")
            font.pixelSize: 11
            font.weight: 700
            color: root.accent
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            id: label
            objectName: "stock-level-label"
            x: 8 + glyph.implicitWidth + 4
            width: implicitWidth
            height: 24
            text: root.optimal ? qsTranslate("ProductsView", "Óptimo")
                               : (root.acceptable ? qsTranslate("ProductsView", "Aceptable")
                                                  : qsTranslate("ProductsView", "Crítico"))
            font.pixelSize: 11
            font.weight: 700
            color: root.optimal ? Colors.emerald700
                                : (root.acceptable ? Colors.amber700 : Colors.red700)
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
