import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The open search of the proposal table: a round clear button, then the field with its
// placeholder, underline and a small magnifier. The text lives in OrderingState.proposalSearch;
// every edit, Enter and the magnifier ask OrderingState.searchProposal with it. The clear button
// empties the search, applies it and reports closeRequested() so the workspace closes the box.
BoxLayout {
    id: root

    // Width of the area that holds the workspace; the field takes half the frame's inner width.
    property real hostWidth: 0
    readonly property real fieldWidth: Math.max((Rounding.round(hostWidth * 97 / 100) - 48) / 2, 350)

    signal closeRequested()

    function applySearch() {
        OrderingState.searchProposal(OrderingState.proposalSearch)
    }

    orientation: Qt.Horizontal
    alignment: BoxLayout.Stretch
    spacing: 8
    height: 24
    BoxLayout.fixedWidth: 24 + 8 + fieldWidth
    BoxLayout.fixedHeight: 24

    Rectangle {
        objectName: "search-clear-button"
        width: 24
        height: 24
        radius: 12
        color: clearTouch.containsMouse ? Colors.slate100 : Colors.transparent
        BoxLayout.fixedWidth: 24
        BoxLayout.fixedHeight: 24

        Image {
            objectName: "search-clear-icon"
            x: 6
            y: 6
            width: 12
            height: 12
            sourceSize.width: 12
            sourceSize.height: 12
            source: "../assets/icons/cross.svg"
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTranslate("MainView", "Cerrar búsqueda")
        }

        MouseArea {
            id: clearTouch
            objectName: "search-clear-touch-area"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                OrderingState.proposalSearch = ""
                OrderingState.searchProposal("")
                root.closeRequested()
            }
        }
    }

    Rectangle {
        id: field
        objectName: "search-field"
        width: root.fieldWidth
        height: 28
        color: Colors.transparent
        BoxLayout.fixedWidth: root.fieldWidth
        BoxLayout.fixedHeight: 28

        Rectangle {
            objectName: "search-underline"
            y: 27
            width: field.width
            height: 1
            color: input.activeFocus ? Colors.brand : Colors.slate200
        }

        Loader {
            objectName: "search-placeholder"
            x: 4
            height: 28
            active: OrderingState.proposalSearch === ""
            sourceComponent: Text {
                height: 28
                text: qsTranslate("MainView", "Buscar...")
                font.pixelSize: 12
                color: Colors.slate500
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        TextInput {
            id: input
            objectName: "search-input"
            x: 4
            width: field.width - 32
            height: 28
            text: OrderingState.proposalSearch
            font.pixelSize: 12
            color: Colors.slate800
            selectionColor: Theme.selectionBackground
            selectedTextColor: Theme.selectionForeground
            selectByMouse: true
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTranslate("MainView", "Buscar en la propuesta")
            onTextEdited: {
                OrderingState.proposalSearch = text
                root.applySearch()
            }
            onAccepted: root.applySearch()
        }

        Rectangle {
            objectName: "search-submit-button"
            x: field.width - 24
            y: 6
            width: 16
            height: 16
            radius: 8
            color: submitTouch.containsMouse ? Colors.slate100 : Colors.transparent

            Image {
                objectName: "search-submit-icon"
                width: 16
                height: 16
                sourceSize.width: 16
                sourceSize.height: 16
                source: "../assets/icons/magnifier.svg"
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTranslate("MainView", "Buscar")
            }

            MouseArea {
                id: submitTouch
                objectName: "search-submit-touch-area"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.applySearch()
            }
        }
    }
}
