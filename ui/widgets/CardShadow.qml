import QtQuick
import Qt5Compat.GraphicalEffects

// A soft shadow under a rounded card, with no offset: place it before the card, filling it.
RectangularGlow {
    property real radius: 0
    property real blur: 0

    glowRadius: blur / 2
    spread: 0
    cornerRadius: radius + glowRadius
}
