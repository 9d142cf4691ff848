import QtQuick
import Qt5Compat.GraphicalEffects

// Draws `source` (an item hidden by its owner, or a layer's texture) in one colour, keeping its
// alpha: a one-colour icon or line drawn in a palette colour. Without shaders the source is drawn
// in its own colours (ShadedEffect).
ShadedEffect {
    id: root

    property color color: Colors.transparent

    ColorOverlay {
        anchors.fill: parent
        source: root.source
        color: root.color
    }
}
