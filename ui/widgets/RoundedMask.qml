import QtQuick

// Shows `source` (an item hidden by its owner, or a texture provider) clipped to a rounded
// rectangle filling this item; a circle with `cornerRadius` at half a square's side. The shader
// is compiled with the program, so showing it costs no shader generation. Renderers that run no
// shader effects (the software renderer of machines without a working GPU driver) draw the
// source as it is, with square corners, rather than nothing.
ShaderEffect {
    id: root

    /// What is shown inside the rounded outline.
    property variant source
    /// Radius of the corners in pixels.
    property real cornerRadius: 0
    readonly property size itemSize: Qt.size(width, height)
    /// Whether the renderer runs shader effects; false, the source is shown unmasked.
    readonly property bool masking: GraphicsInfo.api !== GraphicsInfo.Software
                                    && GraphicsInfo.api !== GraphicsInfo.OpenVG

    fragmentShader: Qt.resolvedUrl("shaders/rounded_mask.frag.qsb")

    ShaderEffectSource {
        objectName: "unmasked-source"
        anchors.fill: parent
        visible: !root.masking
        // A layer's effect gets the layer's own texture source: its item is what is drawn.
        sourceItem: root.masking || !root.source ? null : (root.source.sourceItem ?? root.source)
    }
}
