import QtQuick
import Qt5Compat.GraphicalEffects
import Dosario.Core

// Draws `source` (an item hidden by its owner, or a layer's texture) in one colour, keeping its
// alpha: a one-colour icon, mark or line drawn in a palette colour. Without shaders a picture (an
// Image as the source) is drawn from its file in the colour all the same, so that a white mark on
// a coloured box stays white; any other source is drawn in its own colours (ShadedEffect).
ShadedEffect {
    id: root

    property color color: Colors.transparent

    plainDrawsSource: tinted.readable
    plainEffect: TintedPicture {
        id: tinted
        objectName: "tinted-picture"
        anchors.fill: parent
        // Only an Image has both; its address is read as the Image reads it, from its own file.
        source: !root.shadersRun && root.source?.sourceSize !== undefined
                ? Qt.resolvedUrl(root.source.source, root.source) : ""
        color: root.color
    }

    ColorOverlay {
        anchors.fill: parent
        source: root.source
        color: root.color
    }
}
