import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One medicine as a row of the catalogue's table: category icon, national code, trade name with
// an optional warning sign, price, laboratory and status, on the table's column grid. The whole
// row is clickable.
Rectangle {
    id: root

    // The result shown: an object with the DrugRow fields (a model row or a copy of one).
    property var drug: DrugsState.results.emptyRow()
    // The smallest width at which the cells still fit: 596 px of fixed cells, gaps and padding
    // plus the name box's minimum.
    readonly property real layoutMinimumWidth: cells.minimumWidth

    signal clicked()

    height: 48
    radius: 8
    color: touch.containsMouse ? Colors.slate50 : Colors.white

    Rectangle {
        objectName: "bottom-line"
        y: root.height - 1
        width: root.width
        height: 1
        color: Colors.slate100
    }

    MouseArea {
        id: touch
        objectName: "row-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    BoxLayout {
        id: cells
        objectName: "row-cells"
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 16
        rightPadding: 16
        spacing: 12

        // The icon box is 24 × 24 and centred on the row's height.
        Item {
            objectName: "icon-cell"
            BoxLayout.fixedWidth: 24

            CategoryIcon {
                objectName: "category-icon"
                y: (parent.height - 24) / 2
                category: root.drug.category
            }
        }

        Text {
            objectName: "national-code"
            BoxLayout.fixedWidth: 80
            text: root.drug.nationalCode
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Colors.slate500
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "name-box"
            orientation: Qt.Horizontal
            spacing: 8
            alignment: BoxLayout.Start
            BoxLayout.horizontalStretch: 1

            Text {
                objectName: "trade-name"
                // An elided name may shrink to nothing; the columns after it never move.
                BoxLayout.minimumWidth: 0
                text: root.drug.tradeName
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: 700
                color: Colors.slate800
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // The marker's cell spans the row's height; the 20 × 20 marker is centred in it.
            // qmllint disable unqualified
            Loader {
                active: !!root.drug.searchFlag
                sourceComponent: Item {
                    objectName: "warning-cell"
                    BoxLayout.fixedWidth: 20

                    DrugWarningMarker {
                        objectName: "warning-marker"
                        y: (parent.height - 20) / 2
                    }
                }
            }
            // qmllint enable unqualified
        }

        Text {
            objectName: "price"
            BoxLayout.fixedWidth: 100
            text: root.drug.price === "" ? "" : root.drug.price + " €"
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Colors.violet600
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "laboratory"
            BoxLayout.fixedWidth: 180
            text: root.drug.laboratory
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Colors.slate500
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // The status keeps its natural width, against the box's right edge.
        Item {
            objectName: "status-box"
            BoxLayout.fixedWidth: 120

            Text {
                objectName: "status"
                anchors.right: parent.right
                width: Math.min(implicitWidth, 120)
                height: parent.height
                text: root.drug.status
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: 600
                color: root.drug.status === "Comercializado" ? Colors.green500
                    : root.drug.status === "Anulado" ? Colors.red500 : Colors.slate500
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
