import QtQuick

// The invisible layer under a pop-up of the sales performance screen. A click on it reports
// `clicked` (the pop-up closes), except on the visible part of one of `selectors`: that press
// is left to the selector beneath, which closes this pop-up and acts in the same click. Where
// `card` lies over a selector, the card wins.
MouseArea {
    id: root

    property list<Item> selectors
    property Item card: null

    // True when (x, y) of this layer shows one of the selectors.
    function reachesSelector(x: real, y: real): bool {
        if (card !== null && card.contains(card.mapFromItem(root, x, y)))
            return false
        for (let i = 0; i < selectors.length; ++i) {
            const selector = selectors[i]
            if (selector !== null && selector.visible
                    && selector.contains(selector.mapFromItem(root, x, y)))
                return true
        }
        return false
    }

    onPressed: mouse => mouse.accepted = !reachesSelector(mouse.x, mouse.y)
}
