import QtQuick
import QtQuick.Controls
import Dosario

// The "panel" result layout of the catalogue: a scrolling column of 120 px PanelResultCard
// cards, 16 px apart inside a 4 px margin. Cards from DrugsState.resultLimit on are hidden and
// take no room; "Mostrar más resultados" (100 more) follows the last shown card while any are
// hidden.
Item {
    id: viewport
    BoxLayout.minimumWidth: 50
    BoxLayout.minimumHeight: 50
    BoxLayout.horizontalStretch: 1
    BoxLayout.verticalStretch: 1

    ScrollView {
        id: scroll
        objectName: "panel-scroll"
        anchors.fill: parent
        // At least the visible area, and never smaller than the column needs.
        contentWidth: Math.max(viewport.width, column.minimumWidth)
        contentHeight: Math.max(viewport.height, column.minimumHeight)

        BoxLayout {
            id: column
            objectName: "panel-column"
            width: scroll.contentWidth
            height: scroll.contentHeight
            orientation: Qt.Vertical
            padding: 4
            spacing: 16
            alignment: BoxLayout.Start

            Repeater {
                model: DrugsState.results

                PanelResultCard {
                    id: card
                    required property var model
                    required property int index

                    objectName: "panel-card"
                    drug: model
                    visible: index < DrugsState.resultLimit
                    clip: true
                    BoxLayout.fixedHeight: 120
                    BoxLayout.minimumWidth: card.layoutMinimumWidth
                    onClicked: DrugsState.drugSelected(DrugsState.results.get(index))
                }
            }

            Loader {
                objectName: "panel-show-more"
                active: DrugsState.resultLimit < DrugsState.results.count
                sourceComponent: ShowMoreResultsButton { step: 100 }
            }
        }
    }
}
