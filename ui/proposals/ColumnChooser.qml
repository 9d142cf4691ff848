pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// "Columnas": the pop-up listing the twelve proposal columns with a check box each. A click on
// an entry reports toggled(column); the workspace flips the column and the marks follow
// columnVisible. It has no close button and ignores clicks outside it.
Item {
    id: root
    Accessible.role: Accessible.Dialog
    Accessible.name: title.text

    // Width of the workspace frame the pop-up hangs in, and the shown flag of each column.
    property real frameWidth: 0
    property var columnVisible: []

    signal toggled(int column)

    readonly property var titles: [
        qsTranslate("MainView", "CN"), qsTranslate("MainView", "Descripción"),
        qsTranslate("MainView", "Equivalente/Sustituto"), qsTranslate("MainView", "Unidades Pedidas"),
        qsTranslate("MainView", "Stock"), qsTranslate("MainView", "Total Equivalentes"),
        qsTranslate("MainView", "Mejor Venta"), qsTranslate("MainView", "Mayor Margen"),
        qsTranslate("MainView", "Cliente"), qsTranslate("MainView", "Laboratorio"),
        qsTranslate("MainView", "PVP"), qsTranslate("MainView", "Última Compra")
    ]

    // Where the pop-up shows: its own place, moved inside the window where it does not fit there.
    readonly property point spot: PopupPlacement.itemPosition(root, frameWidth - 240, 120,
                                                              Window.contentItem, null)

    x: spot.x
    y: spot.y
    width: 200
    height: 280

    CardShadow {
        anchors.fill: panel
        radius: 12
        blur: 16
        color: Colors.tooltipShadow
    }

    Rectangle {
        id: panel
        objectName: "column-chooser-panel"
        width: 200
        height: 280
        radius: 12
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200

        // Swallows clicks between the entries so they do not reach the table below.
        MouseArea {
            anchors.fill: parent
        }

        BoxLayout {
            width: 200
            height: 280
            orientation: Qt.Vertical
            alignment: BoxLayout.Stretch
            topPadding: 12
            bottomPadding: 12
            spacing: 8

            Item {
                objectName: "column-chooser-title-row"
                BoxLayout.fixedHeight: title.implicitHeight + 4

                Text {
                    id: title
                    objectName: "column-chooser-title"
                    x: 16
                    width: Math.min(implicitWidth, 184)
                    height: parent.height - 4
                    text: qsTranslate("MainView", "Columnas")
                    font.family: "Segoe UI"
                    font.pixelSize: 13
                    font.weight: 700
                    color: Colors.slate800
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Flickable {
                id: scroller
                objectName: "column-chooser-scroll"
                clip: true
                contentWidth: listWidth
                contentHeight: 336
                boundsBehavior: Flickable.StopAtBounds
                BoxLayout.verticalStretch: 1
                BoxLayout.minimumHeight: 0

                // The widest title decides the list's width, never below the pop-up's 200 px.
                readonly property real listWidth: {
                    let widest = 0
                    for (let k = 0; k < entries.count; ++k) {
                        const e = entries.itemAt(k) as ColumnChooserEntry
                        if (e)
                            widest = Math.max(widest, e.minimumWidth)
                    }
                    return Math.max(200, widest + 24)
                }

                Repeater {
                    id: entries
                    model: 12

                    ColumnChooserEntry {
                        required property int index
                        objectName: "column-chooser-entry-" + index
                        x: 12
                        y: 28 * index
                        width: scroller.listWidth - 24
                        title: root.titles[index]
                        checked: root.columnVisible[index] === true
                        onClicked: root.toggled(index)
                    }
                }
            }
        }
    }
}
