import QtQuick
import Dosario.Core
import Dosario.Widgets

// The product's picture in a rounded, bordered card 220 tall, fitted whole and centred. Under the
// pointer the picture grows by 30 % around the card's centre (animated, cut off at the card); a
// click asks for the picture preview. A missing or unreadable picture leaves the empty card.
Rectangle {
    id: root

    property string source: ""
    // The widest the card may ask the side panel to be, so a large picture cannot crowd out the
    // main panel.
    property real widthCap: 0
    readonly property bool hovered: touch.containsMouse
    readonly property real naturalWidth: Math.max(0, picture.implicitWidth)
    readonly property real naturalHeight: Math.max(0, picture.implicitHeight)

    signal previewRequested()

    objectName: "image-card"
    BoxLayout.minimumWidth: 0
    BoxLayout.preferredWidth: Math.min(naturalWidth, Math.max(0, widthCap))
    BoxLayout.horizontalStretch: 0
    BoxLayout.fixedHeight: 220
    BoxLayout.verticalStretch: 0

    color: Colors.surface
    radius: 12
    clip: true

    // The picture is cut off at the card's rounded outline, also while it is grown.
    Item {
        id: imageClip
        objectName: "image-clip"
        anchors.fill: parent
        clip: true
        layer.enabled: Effects.shadersRun(GraphicsInfo.api)
        layer.effect: RoundedMask {
            cornerRadius: 12
        }

        Image {
            id: picture
            objectName: "product-image"
            width: root.width * (root.hovered ? 1.3 : 1.0)
            height: root.hovered ? 286 : 220
            x: (root.width - width) / 2
            y: (220 - height) / 2
            source: root.source
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            verticalAlignment: Image.AlignVCenter
            Accessible.role: Accessible.Graphic

            Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.Linear } }
            Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.Linear } }
        }
    }

    // The border is drawn over the picture so a grown picture stays inside the card's outline.
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Colors.transparent
        border.width: 1
        border.color: Colors.slate200
    }

    MouseArea {
        id: touch
        objectName: "image-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.previewRequested()
    }
}
