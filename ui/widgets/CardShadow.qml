import QtQuick
import Qt5Compat.GraphicalEffects

// A soft shadow under a rounded card, with no offset: place it before the card, filling it.
// Without shaders nothing is drawn (ShadedEffect).
ShadedEffect {
    id: root

    property real radius: 0
    property real blur: 0
    property color color: Colors.transparent

    RectangularGlow {
        anchors.fill: parent
        glowRadius: root.blur / 2
        spread: 0
        cornerRadius: root.radius + glowRadius
        color: root.color
    }
}
