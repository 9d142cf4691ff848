import QtQuick

// The turn that sets right a picture the software renderer draws from a layer: Qt Quick's software
// renderer of Qt 6.4 turns a layer's picture (an item's layer, a ShaderEffectSource) upside down
// about the wrong line on a screen of more than one device pixel per pixel, so that the drawing
// slides up by (ratio - 1) times its height: at 1.25 a quarter of it is cut off at the top, at
// 1.5 only its lower half shows, at its top, and at 2 nothing. A picture painted the right way up
// (`ShaderEffectSource.NoMirroring`) comes out whole and sharp at every ratio, only upside down
// where it is drawn; this turn, as the transform of the item that draws it, turns it over about
// the item's middle. Both places that draw a layer without shaders take it: LayeredShape (its own
// layer) and ShadedEffect (its source drawn plain).
Scale {
    /// The item that draws the picture; it is turned about its horizontal middle line.
    required property Item item
    /// Whether the item is turned (only while its picture is painted the right way up).
    property bool active: true

    origin.y: item.height / 2
    yScale: active ? -1 : 1
}
