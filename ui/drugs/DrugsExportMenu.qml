pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The catalogue's export menu: "Excel (.xlsx)" and "PDF (.pdf)", shown as written in every
// language. A press outside closes it; a click inside closes it at the release, and on an entry
// also reports that entry.
PlacedPopup {
    id: root
    objectName: "export-popup"
    accessibleName: qsTranslate("DrugsView", "Exportar")

    signal excelChosen()
    signal pdfChosen()

    placeX: 0
    placeY: 36
    width: 160
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    component Entry: Rectangle {
        id: entry

        property string label: ""

        signal chosen()

        BoxLayout.fixedHeight: 32
        radius: 8
        color: entryTouch.containsMouse ? Colors.slate100 : Colors.transparent

        Text {
            x: 10
            y: (32 - height) / 2
            width: implicitWidth
            height: implicitHeight
            text: entry.label
            font.pixelSize: 12
            color: Colors.slate800
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: entryTouch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: entry.chosen()
        }
    }

    // Ids inside the content are meant to exist from the start.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: 160
        implicitHeight: entries.implicitHeight

        CardShadow {
            anchors.fill: panel
            radius: 8
            blur: 8
            color: Colors.menuShadow
        }

        Rectangle {
            id: panel
            objectName: "export-panel"
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 8

            // A click in the padding or between the entries closes the menu and reports nothing.
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }

            BoxLayout {
                id: entries
                anchors.fill: parent
                orientation: Qt.Vertical
                padding: 4
                spacing: 2

                Entry {
                    objectName: "export-excel-item"
                    label: AccessibleLabels.excelExport
                    onChosen: {
                        root.close()
                        root.excelChosen()
                    }
                }

                Entry {
                    objectName: "export-pdf-item"
                    label: AccessibleLabels.pdfExport
                    onChosen: {
                        root.close()
                        root.pdfChosen()
                    }
                }
            }
        }
    }
}
