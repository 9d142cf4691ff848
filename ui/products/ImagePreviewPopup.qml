pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Widgets

// The picture's id is read by the root's own properties; creating the content at once is
// intended.
// qmllint disable deferred-property-id

// The open product's picture enlarged: a white 400 × 400 frame with a dark border, the picture
// fitted whole and centred with 10 around it, and a round "✕" in the top-right corner. A press
// outside closes it, and so does a click inside once it has been delivered. A missing or broken
// picture leaves the frame empty.
PlacedPopup {
    id: root

    // The picture shown; bound by the opener so a change of the open product follows at once.
    property string source: ""
    // The picture's own size in pixels (0 × 0 when there is none).
    readonly property real naturalWidth: Math.max(0, picture.implicitWidth)
    readonly property real naturalHeight: Math.max(0, picture.implicitHeight)
    readonly property Image picture: picture

    objectName: "image-preview-popup"
    accessibleName: qsTranslate("ProductsView", "Imagen del producto")
    placeX: 10
    placeY: 10
    // It opens over the image card, not beside it.
    opener: null
    width: 400
    height: 400
    padding: 0
    background: null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Item {
        CardShadow {
            anchors.fill: frame
            radius: 16
            blur: 24
            color: Colors.previewShadow
        }

        Rectangle {
            id: frame
            objectName: "preview-frame"
            anchors.fill: parent
            color: Colors.white
            border.width: 2
            border.color: Colors.brand
            radius: 16

            // A click anywhere in the frame closes the preview, after the close button's own.
            MouseArea {
                objectName: "frame-touch"
                anchors.fill: parent
                onClicked: root.close()
            }

            Image {
                id: picture
                objectName: "preview-picture"
                x: (frame.width - frame.width * 0.95) / 2
                y: (frame.height - frame.height * 0.95) / 2
                width: frame.width * 0.95
                height: frame.height * 0.95
                source: root.source
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignHCenter
                verticalAlignment: Image.AlignVCenter
                smooth: true
                Accessible.role: Accessible.Graphic
            }

            Rectangle {
                objectName: "close-button"
                x: frame.width - 32
                y: 8
                width: 24
                height: 24
                radius: 12
                color: Colors.slate100

                Text {
                    objectName: "close-glyph"
                    x: (24 - width) / 2
                    y: (24 - height) / 2
                    width: implicitWidth
                    height: implicitHeight
                    text: "✕"
                    color: Colors.slate800
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "✕"
                }

                MouseArea {
                    objectName: "close-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.close()
                }
            }
        }
    }
}
