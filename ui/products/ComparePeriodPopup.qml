import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The comparison periods that the "Compara" box offers: a white 160 × 160 card listing the five
// periods, 28 px rows 2 apart inside a 4 px margin. Choosing a row closes the card, and so does a
// click anywhere else, inside or outside it. The opener places it and builds a new one each time.
PlacedPopup {
    id: root

    property ProductsViewState viewState: null
    readonly property var periods: ["Período anterior", "Semana anterior", "Mes anterior",
        "Año anterior", "Personalizado"]
    readonly property BoxLayout list: list

    objectName: "compare-period-popup"
    accessibleName: qsTranslate("ProductsView", "Compara")
    width: 160
    height: 160
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    // The frame's id is used inside the content only; creating it at once is intended.
    // qmllint disable deferred-property-id
    contentItem: Rectangle {
        objectName: "popup-frame"
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
        radius: 8

        // A click inside the card but beside the rows closes it as well.
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }

        BoxLayout {
            id: list
            objectName: "comparison-list"
            anchors.fill: parent
            orientation: Qt.Vertical
            padding: 4
            spacing: 2

            Repeater {
                model: root.periods

                ComparePeriodRow {
                    required property string modelData
                    required property int index

                    objectName: "compare-period-row-" + index
                    label: modelData
                    // qmllint disable unqualified
                    viewState: root.viewState
                    onCloseRequested: root.close()
                    // qmllint enable unqualified
                }
            }
        }
    }
}
