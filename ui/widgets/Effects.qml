pragma Singleton
import QtQuick

// The one rule of the effects (masks, tints, shadows): whether the renderer of an item runs
// shader effects, given the item's `GraphicsInfo.api`. Qt Quick's software renderer (machines
// without a working GPU driver, remote sessions) runs none, nor does OpenVG; an item not yet in a
// window counts as running them. `ShadedEffect` draws its source plain where it is false, and an
// item whose layer only carries an effect enables the layer by it, so that without shaders the
// item draws itself, as it is, rather than through a copy of itself (scripts/check-effects).
QtObject {
    function shadersRun(api: int): bool {
        return api !== GraphicsInfo.Software && api !== GraphicsInfo.OpenVG
    }
}
