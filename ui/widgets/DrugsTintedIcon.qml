import QtQuick

// An embedded SVG outline drawn as a one-colour mask in `tint`, with or without shaders (a white
// mark on a coloured box stays white); reported as an image.
Item {
    id: root

    property url source
    property color tint: Colors.brand

    Accessible.role: Accessible.Graphic

    Image {
        id: image
        anchors.fill: parent
        source: root.source
        sourceSize.width: root.width
        sourceSize.height: root.height
        visible: false
    }

    ColorTint {
        anchors.fill: parent
        source: image
        color: root.tint
    }
}
