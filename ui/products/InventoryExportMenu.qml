pragma ComponentBehavior: Bound
import QtQuick
import Dosario.State
import Dosario.Widgets

// The download menu of the inventory: "Descargar Excel" and "Descargar PDF" on a white card under
// the right end of the title bar. An entry closes the menu first, then starts its export; a
// press anywhere else passes through and leaves the menu open.
Item {
    id: root
    objectName: "export-menu"
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTranslate("ProductsView", "Descargar")

    // Width of the products screen.
    property real screenWidth: 0

    // Where the menu shows: its own place, moved inside the window where it does not fit there.
    readonly property point spot: PopupPlacement.itemPosition(root, screenWidth - 180, 72,
                                                              Window.contentItem, null)

    x: spot.x
    y: spot.y
    width: 160
    height: 84

    // An entry: its label on a rounded rectangle tinted while hovered.
    component Entry: Rectangle {
        id: entry

        property alias label: entryLabel.text

        signal chosen()

        x: 6
        width: 148
        height: 32
        radius: 8
        color: touch.containsMouse ? Colors.brandHover : Colors.transparent

        Text {
            id: entryLabel
            x: 8
            y: (32 - height) / 2
            width: implicitWidth
            height: implicitHeight
            font.pixelSize: 13
            font.weight: 500
            color: Colors.slate800
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: entry.chosen()
        }
    }

    CardShadow {
        objectName: "menu-shadow"
        anchors.fill: parent
        radius: 12
        blur: 16
        color: Colors.exportMenuShadow
    }

    Rectangle {
        objectName: "menu-card"
        width: 160
        height: 84
        radius: 12
        color: Colors.white
        border.width: 1
        border.color: Colors.slate100

        Entry {
            objectName: "excel-entry"
            y: 6
            label: qsTranslate("ProductsView", "Descargar Excel")
            onChosen: {
                ProductsState.exportMenuOpen = false
                ProductsState.exportInventoryCsv()
            }
        }

        Entry {
            objectName: "pdf-entry"
            y: 42
            label: qsTranslate("ProductsView", "Descargar PDF")
            onChosen: {
                ProductsState.exportMenuOpen = false
                ProductsState.exportInventoryPdf()
            }
        }
    }
}
