import QtQuick
import Qt5Compat.GraphicalEffects

// A soft drop shadow drawn under `target` with the target's geometry.
DropShadow {
    // The item that casts the shadow.
    property Item target

    anchors.fill: target
    source: target
    radius: 16
    samples: Math.min(64, Math.ceil(radius) * 2 + 1)
    horizontalOffset: 0
    verticalOffset: 0
    color: Colors.shadow
    transparentBorder: true
}
