import QtQuick

// The base of every effect drawn by a shader (the rounded masks, the tints, the shadows): where
// the renderer runs shaders, the effect (the items declared inside this one) is drawn; where it
// runs none (Qt Quick's software renderer, on machines without a working GPU driver and in remote
// sessions), those items are hidden and `source` is drawn as it is in their place: a picture or
// a page with square corners, and nothing for a shadow, which has no source. An effect that can
// do without shaders what its shader does (a tint redraws a picture's file in its colour) gives
// its `plainEffect` instead, which stands in for `source` there while it can. Every effect of the
// program is a component built on this one, and an item that carries one as its layer's effect
// enables the layer by the same rule (Effects.shadersRun), so that without shaders the item draws
// itself (scripts/check-effects).
Item {
    id: root

    /// What the effect is drawn from: an item (hidden by its owner) or, as a layer's effect gets
    /// it, a texture provider; none for an effect that draws from nothing, such as a shadow.
    property variant source
    /// Whether the renderer runs shader effects; false, `source` is shown plain.
    readonly property bool shadersRun: Effects.shadersRun(GraphicsInfo.api)
    /// The effect's own items: drawn only where shaders run.
    default property alias effect: effectItems.data
    /// The effect's items for renderers without shaders, drawn there in place of `source` while
    /// `plainDrawsSource` holds.
    property alias plainEffect: plainItems.data
    property bool plainDrawsSource: false

    Item {
        id: effectItems
        anchors.fill: parent
        visible: root.shadersRun
    }

    Item {
        id: plainItems
        anchors.fill: parent
        visible: !root.shadersRun && root.plainDrawsSource
    }

    ShaderEffectSource {
        id: plainSource
        objectName: "plain-source"
        anchors.fill: parent
        visible: sourceItem !== null
        // Drawn only by the software renderer, which draws the picture in place on every screen
        // only when it is painted the right way up and turned over (LayerTurn).
        textureMirroring: ShaderEffectSource.NoMirroring
        transform: LayerTurn {
            item: plainSource
        }
        // A layer's effect gets the layer's own texture source: its item is what is drawn (only
        // for a layer enabled without the rule; the rule makes none without shaders).
        sourceItem: root.shadersRun || !root.source || root.plainDrawsSource
                    ? null : (root.source.sourceItem ?? root.source)
    }
}
