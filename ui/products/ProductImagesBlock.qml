pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The detail form's "Imágenes": a thumbnail of the open product's picture and an add tile "+"
// that turns grey under the pointer, 36 × 36 each and 8 apart. The add tile opens nothing yet; a
// missing or broken picture leaves the thumbnail an empty bordered square.
BoxLayout {
    id: root

    // The open product's picture.
    property string source: ""
    readonly property Image thumbnail: thumbnail

    objectName: "images-block"
    orientation: Qt.Vertical
    spacing: 8
    BoxLayout.verticalStretch: 0
    BoxLayout.horizontalStretch: 0

    Text {
        objectName: "images-title"
        BoxLayout.verticalStretch: 0
        BoxLayout.horizontalStretch: 0
        text: qsTranslate("ProductsView", "Imágenes")
        textFormat: Text.PlainText
        color: Colors.slate500
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The two tiles keep their 36 at the strip's start whatever the side panel's width; the strip
    // itself asks for no maximum, so it never narrows the panel to its tiles.
    BoxLayout {
        objectName: "image-strip"
        orientation: Qt.Horizontal
        spacing: 8
        alignment: BoxLayout.Start
        BoxLayout.fixedHeight: 36
        BoxLayout.verticalStretch: 0
        BoxLayout.horizontalStretch: 0

        Rectangle {
            objectName: "thumbnail-tile"
            BoxLayout.fixedWidth: 36
            BoxLayout.fixedHeight: 36
            BoxLayout.horizontalStretch: 0
            color: Colors.transparent
            border.width: 1
            border.color: Colors.slate200
            radius: 4

            Image {
                id: thumbnail
                objectName: "thumbnail"
                x: 1.8
                y: 1.8
                width: 32.4
                height: 32.4
                source: root.source
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                smooth: true
                Accessible.role: Accessible.Graphic
            }
        }

        Rectangle {
            objectName: "add-image-button"
            BoxLayout.fixedWidth: 36
            BoxLayout.fixedHeight: 36
            BoxLayout.horizontalStretch: 0
            color: addTouch.containsMouse ? Colors.slate100 : Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 4

            Text {
                objectName: "add-image-sign"
                x: (36 - width) / 2
                y: (36 - height) / 2
                width: implicitWidth
                height: implicitHeight
                text: "+"
                color: Colors.brand
                font.pixelSize: 16
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: "+"
            }

            MouseArea {
                id: addTouch
                objectName: "add-image-touch"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
}
