import QtQuick

// A soft drop shadow drawn under `target` with the target's geometry: a rounded rectangle with
// the target's corner radius (when it is a Rectangle), blurred beyond its edges. Drawn by
// a shader compiled with the program, so showing it costs no shader generation.
Item {
    id: root

    // The item that casts the shadow.
    property Item target
    // Blur radius in pixels (the softness).
    property real radius: 16
    property real horizontalOffset: 0
    property real verticalOffset: 0
    property color color: Colors.shadow

    readonly property real targetRadius: (target as Rectangle) ? (target as Rectangle).radius : 0

    anchors.fill: target

    SoftShadow {
        x: root.horizontalOffset - margin
        y: root.verticalOffset - margin
        width: root.width + 2 * margin
        height: root.height + 2 * margin
        // Room for the blur: three deviations and a pixel.
        margin: Math.ceil(3 * deviation) + 1
        cornerRadius: root.targetRadius
        // The deviation of the blur that 2 * radius + 1 samples give.
        deviation: (root.radius + 1) / 3.3333
        color: root.color
    }
}
