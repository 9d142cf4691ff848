pragma Singleton
import QtQuick

// Where pop-ups, menus and dialogs go so that they stay inside the window. Each one asks for its
// own place; where that place lies wholly inside the window it is kept exactly. Otherwise the
// pop-up moves the least distance that brings it inside, except that one opening under the
// control it belongs to goes above that control when it does not fit below but fits above (and
// one opening above goes below in the same way). A pop-up larger than the window keeps its top
// and left edges in view. The place is worked out again whenever what it depends on moves (the
// pop-up's control or any item around it) or the window changes size.
//
// Controls pop-ups use this through PlacedPopup; hand-placed cards drawn in the window's pop-up
// layer through PlacedCard, and those drawn where they are declared through itemPosition().
QtObject {
    // One axis: a span of `size` that starts at `start`, moved the least into `low`..`high`.
    function shift(start: real, size: real, low: real, high: real): real {
        if (size >= high - low)
            return low
        return Math.min(Math.max(start, low), high - size)
    }

    function fits(start: real, size: real, low: real, high: real): bool {
        return start >= low && start + size <= high
    }

    // The top-left corner where a pop-up goes that asks for `wanted`, opened from the control
    // at `opener` (an empty rectangle for none), in a window of `bounds`. All three in the same
    // coordinates.
    function place(wanted: rect, opener: rect, bounds: rect): point {
        const left = bounds.x
        const right = bounds.x + bounds.width
        const top = bounds.y
        const bottom = bounds.y + bounds.height
        const x = shift(wanted.x, wanted.width, left, right)
        if (fits(wanted.y, wanted.height, top, bottom))
            return Qt.point(x, wanted.y)
        let y = shift(wanted.y, wanted.height, top, bottom)
        if (opener.width > 0 || opener.height > 0) {
            // The same gap to the control, on its other side.
            const openerBottom = opener.y + opener.height
            let mirrored = NaN
            if (wanted.y >= openerBottom - 0.5)
                mirrored = opener.y - (wanted.y - openerBottom) - wanted.height
            else if (wanted.y + wanted.height <= opener.y + 0.5)
                mirrored = openerBottom + (opener.y - wanted.y - wanted.height)
            if (!isNaN(mirrored) && fits(mirrored, wanted.height, top, bottom))
                y = mirrored
        }
        return Qt.point(x, y)
    }

    // `item`'s rectangle in `target`'s coordinates, or an empty one without an item.
    function rectIn(item: Item, target: Item): rect {
        if (item === null || target === null)
            return Qt.rect(0, 0, 0, 0)
        const origin = item.mapToItem(target, 0, 0)
        return Qt.rect(origin.x, origin.y, item.width, item.height)
    }

    // Reads the place of `item` and of every item it lies in, so that a binding that calls this
    // is evaluated again whenever one of them moves or goes into another item: a side panel
    // widening, a page scrolling, a layout giving its rows new places.
    function follow(item: Item) {
        for (let around = item; around !== null; around = around.parent)
            void (around.x + around.y)
    }

    // Where a `width` × `height` pop-up goes, relative to `host`, that asks for (`placeX`,
    // `placeY`) relative to `host` and opens from `opener` (or null), inside `frame` (the item
    // that stands for the window: the window overlay or the window's content item). Without a
    // frame or a host yet, the place asked for. A binding on it follows the host and the opener
    // wherever they move and the frame whenever it changes size, so that what it places stays
    // inside the window for as long as it is shown.
    function positionIn(frame: Item, host: Item, placeX: real, placeY: real, width: real,
                        height: real, opener: Item): point {
        if (frame === null || host === null)
            return Qt.point(placeX, placeY)
        const origin = host.mapToItem(frame, 0, 0)
        const spot = framePosition(frame, host, placeX, placeY, width, height, opener)
        return Qt.point(spot.x - origin.x, spot.y - origin.y)
    }

    // The same place in `frame`'s own coordinates, for what is drawn in the window's pop-up
    // layer itself (PlacedCard). Without a frame or a host yet, (0, 0).
    function framePosition(frame: Item, host: Item, placeX: real, placeY: real, width: real,
                           height: real, opener: Item): point {
        if (frame === null || host === null)
            return Qt.point(0, 0)
        follow(host)
        follow(opener)
        const origin = host.mapToItem(frame, 0, 0)
        return place(Qt.rect(origin.x + placeX, origin.y + placeY, width, height),
                     rectIn(opener, frame), Qt.rect(0, 0, frame.width, frame.height))
    }

    // For a hand-placed card: where `item` goes relative to its parent when it asks for
    // (`placeX`, `placeY`) there. `frame` is the window's content item (the item's
    // Window.contentItem), whose size the binding then follows.
    function itemPosition(item: Item, placeX: real, placeY: real, frame: Item,
                          opener: Item): point {
        return positionIn(frame, item.parent, placeX, placeY, item.width, item.height, opener)
    }
}
