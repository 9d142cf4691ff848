pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The granularity menu of the sales performance screen: a 120 × 104 card at (270, 92) with
// "Diario", "Semanal" and "Mensual" over a transparent layer that covers the screen; the card is
// drawn in the window's pop-up layer (PlacedCard). A click on an entry raises `chosen`; any other
// click on the screen raises `dismissed`, except a click on one of the toolbar's `selectors`,
// which goes on to that selector.
Item {
    id: root

    property string granularity: ""
    property alias selectors: backdrop.selectors

    signal chosen(string granularity)
    signal dismissed()

    SelectorBackdrop {
        id: backdrop
        objectName: "backdrop"
        anchors.fill: parent
        card: card
        onClicked: root.dismissed()
    }

    // At (270, 92), moved inside the window where it does not fit there; drawn whole over the
    // page card that clips the screen.
    PlacedCard {
        objectName: "granularity-place"
        host: root
        placeX: 270
        placeY: 92
        width: 120
        height: 104

        CardShadow {
            anchors.fill: parent
            radius: 8
            blur: 16
            color: Colors.popupShadowFaint
        }

        Rectangle {
            id: card
            objectName: "granularity-card"
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTranslate("PerformanceView", "Granularidad")
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 8

            BoxLayout {
                objectName: "granularity-list"
                anchors.fill: parent
                orientation: Qt.Vertical
                padding: 4
                spacing: 2

                Repeater {
                    model: PerformanceFigures.granularities

                    OptionRow {
                        required property string modelData
                        objectName: "granularity-row"
                        label: modelData
                        rowHeight: 28
                        radius: 4
                        selected: root.granularity === modelData
                        onPicked: label => root.chosen(label)
                    }
                }
            }
        }
    }
}
