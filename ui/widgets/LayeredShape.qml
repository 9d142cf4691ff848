import QtQuick
import QtQuick.Shapes

// The one Shape of the program: every line drawing is a LayeredShape, drawn through a layer of
// its own size. Qt Quick's software renderer (no working GPU driver, remote sessions) paints a
// bare Shape straight onto the window with QPainter, and once the Shape's item lies wholly
// outside the item that clips it (a card scrolled away in a Flickable) it paints the whole path
// with no clip at all, over whatever is there, and never erases it. Through a layer the path is
// painted into a picture of the item's size, which is then drawn like any image: clipped, and
// repainted with what moves. Where shaders run the layer is multisampled, so lines are smooth.
// The drawing is cut at the item's edges.
Shape {
    layer.enabled: visible
    layer.samples: 4
    layer.smooth: true
}
