import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The "panel" result layout of the catalogue: a scrolling column of 120 px PanelResultCard
// cards, 16 px apart inside a 4 px margin, one per shown result (the first
// DrugsState.resultLimit); "Mostrar más resultados" (100 more) follows the last shown card
// while results remain hidden. Cards are built only as they come into view.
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
    contentWidth: root.widestCard + 8
    contentHeight: list.contentHeight + 8

    // A card's minimum: its fixed cells, gaps and padding (324 px) and the laboratory and kind,
    // which are never shortened (the name is elided).
    function measure() {
        const rows = DrugsState.results
        let widest = 0
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.get(i)
            metrics.text = row.laboratory + " | " + row.kind
            widest = Math.max(widest, 324 + Math.ceil(metrics.advanceWidth))
        }
        widestCard = widest
    }

    TextMetrics {
        id: metrics
        font.pixelSize: 12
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
        objectName: "panel-scroll"
        width: root.viewWidth
        height: root.viewHeight
        clip: true
        // Cards are built as they come into view, none ahead of it.
        cacheBuffer: 0
        topMargin: 4
        bottomMargin: 4
        leftMargin: 4
        rightMargin: 4
        spacing: 16
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        contentWidth: Math.max(width - 8, root.widestCard)
        footer: DrugsState.resultLimit < DrugsState.results.count ? showMore : null
        ScrollBar.vertical: RoomScrollBar { room: root }
        ScrollBar.horizontal: RoomScrollBar { room: root }

        // Lays the cards out at once, so that rows added before the first frame are placed
        // after the ones shown (the view's margin would otherwise shift them ahead).
        model: ShownDrugRows {
            onShownChanged: list.forceLayout()

            PanelResultCard {
                id: card
                required property var model
                required property int index

                objectName: "panel-card"
                width: ListView.view.contentWidth
                height: 120
                clip: true
                drug: model
                onClicked: DrugsState.drugSelected(DrugsState.results.get(card.index))
            }
        }
    }

    // 16 px after the last card, as between cards.
    Component {
        id: showMore

        Item {
            id: footer
            objectName: "panel-show-more"

            readonly property bool hasCards: ListView.view.count > 0

            width: ListView.view.contentWidth
            height: (hasCards ? 16 : 0) + 48

            ShowMoreResultsButton {
                y: footer.hasCards ? 16 : 0
                width: parent.width
                step: 100
            }
        }
    }
}
