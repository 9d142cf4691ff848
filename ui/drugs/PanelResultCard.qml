pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One medicine as a 120 px card of the catalogue's panel layout: the category icon in a tinted
// box, the trade name over the laboratory and kind, and the price over the status at the right.
// The whole card is clickable.
Rectangle {
    id: root

    // The result shown: an object with the DrugRow fields (a model row or a copy of one).
    property var drug: DrugsState.results.emptyRow()
    // The smallest width at which the card's cells still fit: 324 px plus the text column's
    // minimum (the laboratory and kind are never shortened).
    readonly property real layoutMinimumWidth: content.minimumWidth

    signal clicked()

    height: 120
    radius: 12
    color: touch.containsMouse ? Colors.slate50 : Colors.white
    border.width: 1
    border.color: Colors.slate200

    Rectangle {
        objectName: "bottom-line"
        y: root.height - 1
        width: root.width
        height: 1
        color: Colors.slate100
    }

    MouseArea {
        id: touch
        objectName: "card-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    BoxLayout {
        id: content
        objectName: "card-cells"
        anchors.fill: parent
        orientation: Qt.Horizontal
        padding: 16
        spacing: 16

        Rectangle {
            objectName: "icon-box"
            BoxLayout.fixedWidth: 140
            color: Colors.slate50
            radius: 8
            clip: true

            CategoryIcon {
                objectName: "category-icon"
                x: 46
                y: (parent.height - 48) / 2
                width: 48
                height: 48
                iconColor: Colors.slate300
                category: root.drug.category
            }
        }

        BoxLayout {
            objectName: "text-column"
            orientation: Qt.Vertical
            spacing: 6
            alignment: BoxLayout.Center
            BoxLayout.horizontalStretch: 1

            Text {
                objectName: "trade-name"
                BoxLayout.minimumWidth: 0
                text: root.drug.tradeName
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 700
                color: Colors.slate800
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "laboratory-kind"
                text: root.drug.laboratory + " | " + root.drug.kind
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Colors.slate500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        BoxLayout {
            objectName: "price-column"
            orientation: Qt.Vertical
            spacing: 6
            alignment: BoxLayout.Center
            BoxLayout.fixedWidth: 120

            Text {
                objectName: "price"
                text: root.drug.price === "" ? "" : root.drug.price + " €"
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: 700
                color: Colors.violet600
                horizontalAlignment: Text.AlignRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "status"
                text: root.drug.status
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: root.drug.status === "Comercializado" ? Colors.green500 : Colors.slate500
                horizontalAlignment: Text.AlignRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
