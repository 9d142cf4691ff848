import QtQuick

// A soft shadow of a rounded rectangle: the shape fills this item less `margin` on every side
// and is blurred with a Gaussian of deviation `deviation` pixels. Give it room for the blur
// (a margin of three deviations). The shader is compiled with the program, so showing it costs
// no shader generation. Without shaders nothing is drawn (ShadedEffect).
ShadedEffect {
    id: root

    /// Shadow colour (its alpha included).
    property color color: Colors.transparent
    /// Distance from this item's edges to the shape's.
    property real margin: 0
    /// Radius of the shape's corners.
    property real cornerRadius: 0
    /// Softness: the deviation of the blur in pixels (0: a sharp edge).
    property real deviation: 0

    ShaderEffect {
        readonly property color color: root.color
        readonly property real margin: root.margin
        readonly property real cornerRadius: root.cornerRadius
        readonly property real deviation: root.deviation
        readonly property size itemSize: Qt.size(width, height)

        anchors.fill: parent
        fragmentShader: Qt.resolvedUrl("shaders/soft_shadow.frag.qsb")
    }
}
