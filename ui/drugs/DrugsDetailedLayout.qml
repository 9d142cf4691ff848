import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The "detailed" result layout of the catalogue: a scrolling column of 96 px DetailedResultRow
// cards, 8 px apart, one per shown result (the first DrugsState.resultLimit); "Mostrar más
// resultados" (50 more) follows the last shown card while results remain hidden. Cards are
// built only as they come into view.
ScrollRoom {
    id: root

    // The widest of the cards' minimum widths, over every result: below it the column scrolls
    // sideways instead of squeezing the cards.
    property real widestCard: 0

    BoxLayout.minimumWidth: 50
    BoxLayout.minimumHeight: 50
    BoxLayout.horizontalStretch: 1
    BoxLayout.verticalStretch: 1
    // The scroll bars have strips of their own beside and under the cards.
    contentWidth: root.widestCard
    contentHeight: list.contentHeight

    // A card's minimum: paddings, the 48 px circle, its kind line (the name wraps), the price
    // badge when there is a price, the 180 px badge column and the code label with its pill.
    function measure() {
        const rows = DrugsState.results
        let widest = 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.get(i)
            kindMetrics.text = row.kind
            const label = row.kind === "Enfermedad humana" ? cieLabel : nationalLabel
            const right = (row.price !== "" ? 72 + 16 : 0) + 180 + 16
                + Math.ceil(label.advanceWidth) + 8 + 90
            widest = Math.max(widest, 16 + 48 + 16 + Math.ceil(kindMetrics.advanceWidth) + 16
                              + right + 16)
        }
        widestCard = widest
    }

    TextMetrics {
        id: kindMetrics
        font.pixelSize: 11
        font.weight: 600
    }
    TextMetrics {
        id: cieLabel
        font.pixelSize: 11
        text: qsTranslate("DetailedResultRow", "Código CIE:")
    }
    TextMetrics {
        id: nationalLabel
        font.pixelSize: 11
        text: qsTranslate("DetailedResultRow", "Cód. Nacional:")
    }
    Connections {
        target: DrugsState.results
        // The linter of Qt 6.4 takes Qt.callLater for a property, not a function.
        function onCountChanged() { Qt.callLater(root.measure) } // qmllint disable
        function onDataChanged() { Qt.callLater(root.measure) } // qmllint disable
    }
    Component.onCompleted: measure()

    ListView {
        id: list
        objectName: "detailed-scroll"
        width: root.viewWidth
        height: root.viewHeight
        clip: true
        // Cards are built as they come into view, none ahead of it.
        cacheBuffer: 0
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        contentWidth: Math.max(width, root.widestCard)
        footer: DrugsState.resultLimit < DrugsState.results.count ? showMore : null
        ScrollBar.vertical: RoomScrollBar { room: root }
        ScrollBar.horizontal: RoomScrollBar { room: root }

        model: ShownDrugRows {
            DetailedResultRow {
                id: card
                required property var model
                required property int index

                objectName: "detailed-row"
                width: ListView.view.contentWidth
                height: 96
                clip: true
                drug: model
                onClicked: DrugsState.drugSelected(DrugsState.results.get(card.index))
            }
        }
    }

    // 8 px after the last card, as between cards.
    Component {
        id: showMore

        Item {
            id: footer
            objectName: "detailed-show-more"

            readonly property bool hasCards: ListView.view.count > 0

            width: ListView.view.contentWidth
            height: (hasCards ? 8 : 0) + 48

            ShowMoreResultsButton {
                y: footer.hasCards ? 8 : 0
                width: parent.width
                step: 50
            }
        }
    }
}
