pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The download pop-up of the proposal: "Descargar Excel" and "Descargar PDF". It only reports
// which entry was clicked; the workspace closes it before it starts the export.
Item {
    id: root
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTranslate("MainView", "Descargar")

    // Width of the workspace frame the menu hangs in; its right edge stays 40 px inside it.
    property real frameWidth: 0

    signal excelChosen()
    signal pdfChosen()

    // Where the menu shows: its own place, moved inside the window where it does not fit there.
    readonly property point spot: PopupPlacement.itemPosition(root, frameWidth - 200, 120,
                                                              Window.contentItem, null)

    x: spot.x
    y: spot.y
    width: 160
    height: 84

    CardShadow {
        anchors.fill: panel
        radius: 12
        blur: 16
        color: Colors.exportMenuShadow
    }

    Rectangle {
        id: panel
        objectName: "export-menu-panel"
        width: 160
        height: 84
        radius: 12
        color: Colors.white
        border.width: 1
        border.color: Colors.slate100

        BoxLayout {
            width: 160
            height: 84
            orientation: Qt.Vertical
            alignment: BoxLayout.Stretch
            padding: 6
            spacing: 4

            ExportMenuEntry {
                objectName: "export-excel-entry"
                text: qsTranslate("MainView", "Descargar Excel")
                BoxLayout.fixedHeight: 32
                onClicked: root.excelChosen()
            }

            ExportMenuEntry {
                objectName: "export-pdf-entry"
                text: qsTranslate("MainView", "Descargar PDF")
                BoxLayout.fixedHeight: 32
                onClicked: root.pdfChosen()
            }
        }
    }
}
