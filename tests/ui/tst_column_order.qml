import QtQuick
import QtTest
import Dosario.Widgets

// The column-reorder helper: slot geometry, hit test, the header drag and the click on release.
TestCase {
    id: testCase
    name: "ColumnOrder"

    Component {
        id: orderComponent
        // The invoice table's six columns with a 150 px customer column, from x 16.
        ColumnOrder { count: 6; origin: 16; widths: [120, 150, 120, 100, 100, 80] }
    }

    function make(props) {
        return createTemporaryObject(orderComponent, testCase, props || {})
    }

    function order(o) {
        const out = []
        for (let p = 0; p < o.count; ++p)
            out.push(o.columnAt(p))
        return out
    }

    function test_geometry_follows_the_order() {
        const o = make()
        compare(order(o), [0, 1, 2, 3, 4, 5])
        compare([0, 1, 2, 3, 4, 5].map(p => o.slotX(p)), [16, 136, 286, 406, 506, 606])
        o.swap(2, 3)
        compare(order(o), [0, 1, 3, 2, 4, 5])
        compare(o.columnX(2), 16 + 120 + 150 + 100)
        compare(o.columnWidth(3), 100)
        o.swap(4, 4)
        compare(order(o), [0, 1, 3, 2, 4, 5])
        o.reset()
        compare(order(o), [0, 1, 2, 3, 4, 5])
    }

    function test_hidden_columns_take_no_room_and_are_never_hit() {
        const o = make({ widths: [120, 150, 0, 100, 100, 80] })
        compare(o.slotX(3), o.slotX(2))
        compare(o.hitTest(290), 3)
        o.press(o.slotX(2))
        compare(o.draggedColumn, 3)
    }

    function test_hit_test_edges_data() {
        return [
            { tag: "left of the first slot", x: 15.9, position: -1 },
            { tag: "first pixel", x: 16, position: 0 },
            { tag: "boundary picks the right-hand slot", x: 136, position: 1 },
            { tag: "last pixel of the last slot", x: 685.9, position: 5 },
            { tag: "past the last slot", x: 686, position: -1 },
        ]
    }

    function test_hit_test_edges(data) {
        compare(make().hitTest(data.x), data.position)
    }

    function test_drag_moves_one_slot_per_event() {
        const o = make()
        o.press(300)                       // "Date", column 2
        compare(o.draggedColumn, 2)
        compare(o.pressOffset, 14)
        o.move(456)                        // exactly the middle of "Amount": no swap
        compare(order(o), [0, 1, 2, 3, 4, 5])
        o.move(456.5)
        compare(order(o), [0, 1, 3, 2, 4, 5])
        compare(o.columnX(2), 16 + 120 + 150 + 100)
        o.move(700)                        // far right: one more place only
        compare(order(o), [0, 1, 3, 4, 2, 5])
        o.move(700)
        compare(order(o), [0, 1, 3, 4, 5, 2])
        o.move(700)                        // already last
        compare(order(o), [0, 1, 3, 4, 5, 2])
        o.move(0)                          // far left: one place per event
        compare(order(o), [0, 1, 3, 4, 2, 5])
        o.cancel()
        compare(o.draggedColumn, 2)
        o.release(0)
        compare(o.draggedColumn, -1)
        o.move(700)
        compare(order(o), [0, 1, 3, 4, 2, 5])
    }

    function test_press_outside_starts_no_drag() {
        const o = make()
        o.press(10)
        compare(o.draggedColumn, -1)
        o.move(700)
        compare(order(o), [0, 1, 2, 3, 4, 5])
        o.press(20)
        o.move(0)                          // the first column cannot move further left
        compare(order(o), [0, 1, 2, 3, 4, 5])
    }

    function test_release_near_the_press_is_a_click_data() {
        return [
            { tag: "same place", distance: 4, dx: 0, clicks: [1] },
            { tag: "3.9 px away", distance: 4, dx: -3.9, clicks: [1] },
            { tag: "4 px away", distance: 4, dx: 4, clicks: [] },
            { tag: "no click distance", distance: 0, dx: 0, clicks: [] },
        ]
    }

    function test_release_near_the_press_is_a_click(data) {
        const o = make({ clickDistance: data.distance })
        const clicks = []
        o.clicked.connect(c => clicks.push(c))
        o.press(200)
        o.release(200 + data.dx)
        compare(clicks, data.clicks)
        compare(o.draggedColumn, -1)
        o.release(200)                     // no press: nothing
        compare(clicks, data.clicks)
    }
}
