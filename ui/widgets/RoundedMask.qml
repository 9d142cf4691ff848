import QtQuick

// Shows `source` (an item hidden by its owner, or a texture provider) clipped to a rounded
// rectangle filling this item; a circle with `cornerRadius` at half a square's side. The shader
// is compiled with the program, so showing it costs no shader generation.
ShaderEffect {
    /// What is shown inside the rounded outline.
    property variant source
    /// Radius of the corners in pixels.
    property real cornerRadius: 0
    readonly property size itemSize: Qt.size(width, height)

    fragmentShader: Qt.resolvedUrl("shaders/rounded_mask.frag.qsb")
}
