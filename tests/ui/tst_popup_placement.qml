import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.Widgets

// The shared rule that keeps pop-ups inside the window: the place asked for where it fits,
// above (or below) the control where there is room there, else the least shift; and the
// PlacedPopup that applies it to a Controls pop-up opened from a control near the window's edges,
// and the PlacedCard that applies it to a hand-placed card drawn in the window's pop-up layer.
Item {
    id: host
    width: 1000
    height: 700

    Rectangle {
        id: control
        objectName: "control"
        width: 80
        height: 32
    }

    // A control inside an item that moves, as a page beside a side panel that widens.
    Item {
        id: holder
        width: 400
        height: 100

        Rectangle {
            id: inner
            x: 700
            y: 10
            width: 80
            height: 32
        }
    }

    // A hand-placed card 36 below its parent.
    Component {
        id: cardComponent
        Rectangle {
            id: card
            readonly property point spot: PopupPlacement.itemPosition(card, 0, 36,
                                                                      card.Window.contentItem,
                                                                      null)
            x: spot.x
            y: spot.y
            width: 150
            height: 100
        }
    }

    // A control on a page that clips what it holds, as the page card of a screen does.
    Item {
        id: clippingPage
        x: 100
        y: 400
        width: 300
        height: 80
        clip: true

        Rectangle {
            id: pageControl
            x: 200
            y: 10
            width: 80
            height: 32
        }
    }

    // A hand-placed card drawn in the window's pop-up layer, 36 below its host.
    Component {
        id: placedCardComponent
        PlacedCard {
            placeY: 36
            width: 150
            height: 100
        }
    }

    Component {
        id: popupComponent
        PlacedPopup {
            placeY: 36
            width: 200
            height: 300
            padding: 0
            closePolicy: Popup.NoAutoClose
        }
    }

    TestCase {
        name: "PopupPlacement"
        when: windowShown

        // Window 1000 × 700; the control (when there is one) is 80 × 32.
        function test_place_data() {
            return [
                { tag: "fits: kept exactly", wanted: [100, 100, 200, 100], opener: [100, 64, 80, 32],
                  at: [100, 100] },
                { tag: "touching the far edges still fits", wanted: [800, 500, 200, 200],
                  opener: [], at: [800, 500] },
                { tag: "under a low control: above it, same gap", wanted: [100, 636, 200, 200],
                  opener: [100, 600, 80, 32], at: [100, 396] },
                { tag: "under a control with no room above: shifted up",
                  wanted: [100, 186, 200, 600], opener: [100, 150, 80, 32], at: [100, 100] },
                { tag: "above a high control: below it, same gap", wanted: [100, -64, 200, 100],
                  opener: [100, 40, 80, 32], at: [100, 76] },
                { tag: "beside its control: shifted", wanted: [300, 600, 200, 150],
                  opener: [200, 620, 80, 32], at: [300, 550] },
                { tag: "no control: shifted", wanted: [100, 650, 200, 100], opener: [],
                  at: [100, 600] },
                { tag: "past the right edge: shifted left", wanted: [900, 100, 200, 100],
                  opener: [], at: [800, 100] },
                { tag: "past the left edge: shifted right", wanted: [-50, 100, 200, 100],
                  opener: [], at: [0, 100] },
                { tag: "both ways at once", wanted: [950, 680, 100, 100],
                  opener: [950, 644, 40, 32], at: [900, 540] },
                { tag: "wider and taller than the window: top-left edges shown",
                  wanted: [-30, 50, 1200, 800], opener: [], at: [0, 0] }
            ]
        }

        function test_place(data) {
            const r = a => a.length ? Qt.rect(a[0], a[1], a[2], a[3]) : Qt.rect(0, 0, 0, 0)
            const at = PopupPlacement.place(r(data.wanted), r(data.opener), Qt.rect(0, 0, 1000, 700))
            compare([at.x, at.y], data.at)
        }

        // A real pop-up 36 below a 32 px control, at each corner of the window: where it is shown
        // lies inside the window, and is the place asked for wherever that fits.
        function test_placed_popup_data() {
            return [
                { tag: "top left: as asked", control: [10, 10], at: [10, 46] },
                { tag: "bottom left: above the control", control: [10, 650], at: [10, 346] },
                { tag: "top right: shifted left", control: [960, 10], at: [800, 46] },
                { tag: "bottom right: above and shifted", control: [960, 650], at: [800, 346] },
                { tag: "middle, no room either way: shifted up", control: [400, 300],
                  at: [400, 100] }
            ]
        }

        function test_placed_popup(data) {
            control.x = data.control[0]
            control.y = data.control[1]
            const popup = createTemporaryObject(popupComponent, control)
            if (data.tag.startsWith("middle"))
                popup.height = 600
            popup.open()
            tryCompare(popup, "opened", true)
            const item = popup.contentItem.parent
            const origin = item.mapToItem(null, 0, 0)
            compare([origin.x, origin.y], data.at)
            compare([popup.placeX, popup.placeY], [0, 36])
            // x and y tell where it is shown, relative to the control.
            compare([popup.x, popup.y], [data.at[0] - data.control[0], data.at[1] - data.control[1]])
            popup.close()
        }

        // An item around the control moving while a pop-up is shown places it again: a
        // Controls pop-up and a hand-placed card follow it and stay inside the window.
        function test_follows_the_items_around_its_control() {
            holder.x = 0
            const popup = createTemporaryObject(popupComponent, inner)
            popup.open()
            tryCompare(popup, "opened", true)
            const card = createTemporaryObject(cardComponent, inner)
            const shown = () => {
                const a = popup.contentItem.parent.mapToItem(null, 0, 0)
                const b = card.mapToItem(null, 0, 0)
                return [a.x, a.y, b.x, b.y]
            }
            compare(shown(), [700, 46, 700, 46])
            holder.x = 200
            tryVerify(() => String(shown()) === String([800, 46, 850, 46]), 1000, String(shown()))
            holder.x = 100
            tryVerify(() => String(shown()) === String([800, 46, 800, 46]), 1000, String(shown()))
            holder.x = 0
            tryVerify(() => String(shown()) === String([700, 46, 700, 46]), 1000, String(shown()))
            popup.close()
        }

        // A card of a control on a clipping page is drawn in the window's pop-up layer: nothing
        // around it cuts it, it follows the page, sits where it asks or moves the least into the
        // window, and is shown only while its host is shown and takes input (a covered screen's
        // card would be drawn over the overlay that covers it).
        function test_placed_card_in_the_pop_up_layer() {
            const card = createTemporaryObject(placedCardComponent, pageControl,
                                               { host: pageControl })
            verify(card !== null)
            compare(card.parent, card.Overlay.overlay)
            for (let around = card.parent; around !== null; around = around.parent)
                verify(!around.clip, "nothing around the card clips: " + around)
            const shown = () => {
                const a = card.mapToItem(null, 0, 0)
                return [a.x, a.y]
            }
            compare(shown(), [300, 446])
            clippingPage.x = 900
            tryVerify(() => String(shown()) === String([850, 446]), 1000, String(shown()))
            clippingPage.x = 100
            tryVerify(() => String(shown()) === String([300, 446]), 1000, String(shown()))
            verify(card.visible)
            clippingPage.visible = false
            verify(!card.visible, "hidden with its page")
            clippingPage.visible = true
            verify(card.visible)
            clippingPage.enabled = false
            verify(!card.visible, "hidden while its page takes no input")
            clippingPage.enabled = true
            verify(card.visible)
        }

        // The window growing or shrinking while a pop-up is shown moves it again.
        function test_follows_the_window_size() {
            control.x = 10
            control.y = 350
            const popup = createTemporaryObject(popupComponent, control)
            popup.open()
            tryCompare(popup, "opened", true)
            compare(popup.y, 36)
            host.height = 600
            tryCompare(popup, "y", -4 - 300)
            host.height = 700
            tryCompare(popup, "y", 36)
            popup.close()
        }
    }
}
