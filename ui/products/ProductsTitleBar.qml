import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The inventory's title bar: the screen title at the left, the toolbar at the right with the
// search button (or, while the search is open, the search box) and the download button, whose
// click opens or closes the export menu.
BoxLayout {
    id: root
    objectName: "title-bar"

    orientation: Qt.Horizontal
    alignment: BoxLayout.SpaceBetween

    Text {
        objectName: "title-text"
        text: qsTranslate("ProductsView", "Inventario - Productos")
        font.family: "Segoe UI"
        font.pixelSize: 22
        font.weight: 700
        color: Colors.brand
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    BoxLayout {
        objectName: "list-toolbar"
        BoxLayout.fixedHeight: 48
        orientation: Qt.Horizontal
        alignment: BoxLayout.End
        spacing: 16

        Loader {
            objectName: "search-button-place"
            BoxLayout.fixedWidth: 28
            BoxLayout.fixedHeight: 28
            active: !ProductsState.searchOpen
            sourceComponent: SearchButton {}
        }

        Loader {
            objectName: "search-box-place"
            BoxLayout.fixedWidth: 332
            active: ProductsState.searchOpen
            sourceComponent: SearchBox {}
        }

        Rectangle {
            objectName: "download-button"
            BoxLayout.fixedWidth: 28
            BoxLayout.fixedHeight: 28
            radius: 8
            color: downloadTouch.containsMouse ? Colors.slate100 : Colors.transparent

            Image {
                objectName: "download-icon"
                x: 5
                y: 5
                width: 18
                height: 18
                source: "../assets/icons/cloud-arrow-down.svg"
                sourceSize.width: 18
                sourceSize.height: 18
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTranslate("ProductsView", "Descargar")
            }

            MouseArea {
                id: downloadTouch
                objectName: "download-touch"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: ProductsState.exportMenuOpen = !ProductsState.exportMenuOpen
            }
        }
    }
}
