import QtQuick
import QtQuick.Shapes

// The one Shape of the program: every line drawing is a LayeredShape. Qt Quick's software
// renderer (no working GPU driver, remote sessions) paints a bare Shape straight onto the window
// with QPainter, and once the Shape's item lies wholly outside the item that clips it (a card
// scrolled away in a Flickable) it paints the whole path with no clip at all, over whatever is
// there, and never erases it. There the shape is drawn through a layer of its own size: the path
// is painted into a picture of the item's size, which is then drawn like any image, clipped, and
// repainted with what moves; the drawing is cut at the item's edges. Where shaders run, Shapes
// are clipped as they should be, and a layer is only taken when `multisampled` asks for smooth
// lines (a layer per shape would be drawn again on every change of what it holds).
//
// The software renderer of Qt 6.4 draws a layer's picture out of place on a screen of more than
// one device pixel per pixel (LayerTurn); so there the layer's picture is painted the right way
// up and the item turned over, which turns the drawing of its layer over and leaves the layer's
// content as it is. The layer and the turn are this file's own: a use binds neither `layer.*`
// nor `transform` (scripts/check-shapes).
Shape {
    id: shape

    // Whether, where shaders run, the lines are drawn smooth through a multisampled layer.
    property bool multisampled: false

    readonly property bool shadersRun: Effects.shadersRun(GraphicsInfo.api)
    // Whether the layer is painted the right way up and its drawing turned over.
    readonly property bool turned: layer.enabled && !shadersRun

    layer.enabled: visible && (multisampled || !shadersRun)
    layer.samples: multisampled ? 4 : 0
    layer.smooth: true
    layer.textureMirroring: turned ? ShaderEffectSource.NoMirroring
                                   : ShaderEffectSource.MirrorVertically
    transform: LayerTurn {
        item: shape
        active: shape.turned
    }
}
