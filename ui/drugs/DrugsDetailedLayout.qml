import QtQuick
import QtQuick.Controls
import Dosario

// The "detailed" result layout of the catalogue: a scrolling column of 96 px DetailedResultRow
// cards, 8 px apart. Cards from DrugsState.resultLimit on are hidden and take no room;
// "Mostrar más resultados" (50 more) follows the last shown card while any are hidden.
Item {
    id: viewport
    BoxLayout.minimumWidth: 50
    BoxLayout.minimumHeight: 50
    BoxLayout.horizontalStretch: 1
    BoxLayout.verticalStretch: 1

    ScrollView {
        id: scroll
        objectName: "detailed-scroll"
        anchors.fill: parent
        // At least the visible area, and never smaller than the column needs.
        contentWidth: Math.max(viewport.width, column.minimumWidth)
        contentHeight: Math.max(viewport.height, column.minimumHeight)

        BoxLayout {
            id: column
            objectName: "detailed-column"
            width: scroll.contentWidth
            height: scroll.contentHeight
            orientation: Qt.Vertical
            spacing: 8
            alignment: BoxLayout.Start

            Repeater {
                model: DrugsState.results

                DetailedResultRow {
                    id: card
                    required property var model
                    required property int index

                    objectName: "detailed-row"
                    drug: model
                    visible: index < DrugsState.resultLimit
                    clip: true
                    BoxLayout.fixedHeight: 96
                    BoxLayout.minimumWidth: card.layoutMinimumWidth
                    onClicked: DrugsState.drugSelected(DrugsState.results.get(index))
                }
            }

            Loader {
                objectName: "detailed-show-more"
                active: DrugsState.resultLimit < DrugsState.results.count
                sourceComponent: ShowMoreResultsButton { step: 50 }
            }
        }
    }
}
