import QtQuick
import Dosario.State
import Dosario.Widgets

// The open product search: a round close button, then an underlined field with a small search
// button at its right end. Every edit, Enter and the search button ask for a search with the
// current text; closing empties the text, asks for a search with "" and closes the box.
Item {
    id: root
    objectName: "search-row"

    // Empties the search, shows every product again and closes the box, in that order.
    function close() {
        ProductsState.searchText = ""
        ProductsState.searchProducts("")
        ProductsState.searchOpen = false
    }

    function search() {
        ProductsState.searchProducts(ProductsState.searchText)
    }

    implicitWidth: 332
    implicitHeight: 28

    Rectangle {
        objectName: "search-close-button"
        x: 0
        y: 12
        width: 24
        height: 24
        radius: 12
        color: closeTouch.containsMouse ? Colors.slate100 : Colors.transparent

        Image {
            objectName: "search-close-icon"
            x: 6
            y: 6
            width: 12
            height: 12
            source: "../assets/icons/close-x.svg"
            sourceSize.width: 12
            sourceSize.height: 12
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTranslate("ProductsView", "Cerrar búsqueda")
        }

        MouseArea {
            id: closeTouch
            objectName: "search-close-area"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.close()
        }
    }

    Rectangle {
        objectName: "search-field-box"
        x: 32
        y: 0
        width: 300
        height: 28
        color: Colors.transparent

        Rectangle {
            objectName: "search-underline"
            x: 0
            y: 27
            width: 300
            height: 1
            color: input.activeFocus ? Colors.brand : Colors.slate200
        }

        Loader {
            objectName: "search-placeholder-place"
            active: ProductsState.searchText === ""
            sourceComponent: SearchField {}
        }

        TextInput {
            id: input
            objectName: "search-input"
            x: 4
            y: 0
            // Fills the room between the insets; a longer text keeps its own width.
            width: Math.max(268, contentWidth)
            height: 28
            text: ProductsState.searchText
            font.pixelSize: 12
            color: Colors.slate800
            selectionColor: Theme.selectionBackground
            selectedTextColor: Theme.selectionForeground
            verticalAlignment: TextInput.AlignVCenter
            selectByMouse: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTranslate("ProductsView", "Buscar productos")
            onTextEdited: {
                ProductsState.searchText = text
                root.search()
            }
            onAccepted: root.search()
        }

        Rectangle {
            objectName: "search-button"
            x: 276
            y: 6
            width: 16
            height: 16
            radius: 8
            color: searchTouch.containsMouse ? Colors.slate100 : Colors.transparent

            Image {
                objectName: "search-button-icon"
                width: 16
                height: 16
                source: "../assets/icons/search-glass.svg"
                sourceSize.width: 16
                sourceSize.height: 16
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTranslate("ProductsView", "Buscar")
            }

            MouseArea {
                id: searchTouch
                objectName: "search-button-area"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.search()
            }
        }
    }
}
