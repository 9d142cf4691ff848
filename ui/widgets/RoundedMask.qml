import QtQuick

// Shows `source` (a texture provider: an Image hidden by its owner, a layer, a ShaderEffectSource)
// clipped to a rounded rectangle filling this item; a circle with `cornerRadius` at half a
// square's side. The shader is compiled with the program, so showing it costs no shader
// generation. Without shaders the source is drawn as it is, with square corners (ShadedEffect).
ShadedEffect {
    id: root

    /// Radius of the corners in pixels.
    property real cornerRadius: 0

    ShaderEffect {
        readonly property variant source: root.source
        readonly property real cornerRadius: root.cornerRadius
        readonly property size itemSize: Qt.size(width, height)

        anchors.fill: parent
        fragmentShader: Qt.resolvedUrl("shaders/rounded_mask.frag.qsb")
    }
}
