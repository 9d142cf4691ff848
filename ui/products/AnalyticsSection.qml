import QtQuick
import Dosario.Core
import Dosario.Widgets

// A section of the product analytics: a bold title over a 290 px row of up to three key-figure
// blocks, 16 apart. Each block exists while its figure's flag holds; the present blocks share
// the row in their fixed order, an absent one takes neither room nor spacing.
BoxLayout {
    id: section

    property string title: ""
    // The three figures of the row, in slot order (keys of KeyFigureTable).
    property var figures: []
    property ProductsViewState viewState: null
    property var product: ({})

    readonly property KeyFigureTable figureTable: KeyFigureTable {}

    readonly property bool show1: shown(0)
    readonly property bool show2: shown(1)
    readonly property bool show3: shown(2)
    readonly property bool anyShown: show1 || show2 || show3
    readonly property real rowHeight: anyShown ? 290 : 0
    readonly property BoxLayout row: blocksRow

    // Whether the figure in slot k is shown.
    function shown(k: int): bool {
        const key = figures[k] ?? ""
        if (key === "" || !viewState)
            return false
        return viewState[figureTable.flag(key)] === true
    }

    orientation: Qt.Vertical
    spacing: 8
    BoxLayout.verticalStretch: 0

    Text {
        objectName: "section-title"
        text: section.title
        textFormat: Text.PlainText
        color: Colors.slate800
        font.pixelSize: 15
        font.weight: Font.Bold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    BoxLayout {
        id: blocksRow
        objectName: "blocks-row"
        orientation: Qt.Horizontal
        spacing: 16
        BoxLayout.fixedHeight: section.rowHeight

        // The slots read this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        Loader {
            objectName: "block-slot-1"
            active: section.show1
            BoxLayout.normalize: true
            BoxLayout.fixedHeight: section.rowHeight
            sourceComponent: KeyFigureBlock {
                figure: section.figures[0]
                viewState: section.viewState
                product: section.product
            }
        }

        Loader {
            objectName: "block-slot-2"
            active: section.show2
            BoxLayout.normalize: true
            BoxLayout.fixedHeight: section.rowHeight
            sourceComponent: KeyFigureBlock {
                figure: section.figures[1]
                viewState: section.viewState
                product: section.product
            }
        }

        Loader {
            objectName: "block-slot-3"
            active: section.show3
            BoxLayout.normalize: true
            BoxLayout.fixedHeight: section.rowHeight
            sourceComponent: KeyFigureBlock {
                figure: section.figures[2]
                viewState: section.viewState
                product: section.product
            }
        }
        // qmllint enable unqualified
    }
}
