import QtQuick

// The display order of a table's columns and the header drag that changes it.
//
// `positions[c]` is the display position of column c (a permutation of 0 … count − 1); slot p
// starts at `origin` plus the widths of the slots before it, and is as wide as the column shown
// there. A header's touch area hands its pointer events to press/move/release/cancel, in the
// coordinates of the row that holds the slots. While a column is pressed, crossing the middle of
// a neighbouring slot (strictly) swaps the pressed column with that neighbour, one slot per move
// event at most in each direction. With `clickDistance` above 0, a release closer than that to
// the press point raises `clicked` for the pressed column.
QtObject {
    id: root

    property int count: 0
    // Column widths by column number; a hidden column is 0 wide and is never hit.
    property var widths: []
    // X of display position 0.
    property real origin: 0
    // Release distance below which a press and release is a click; 0 for none.
    property real clickDistance: 0

    property var positions: identity(count)
    // The column being dragged, −1 while none is.
    property int draggedColumn: -1
    // Where the drag began, and how far that lies into the pressed slot.
    property real pressX: 0
    property real pressOffset: 0

    signal clicked(int column)

    function identity(n: int): var {
        const out = []
        for (let c = 0; c < n; ++c)
            out.push(c)
        return out
    }

    // Puts every column back in column order.
    function reset() {
        positions = identity(count)
        draggedColumn = -1
    }

    function positionOf(column: int): int {
        return column >= 0 && column < positions.length ? positions[column] : -1
    }

    // The column at display position p: the first column, in column order, whose position is p;
    // the last column when none of the others is.
    function columnAt(p: int): int {
        for (let c = 0; c < count - 1; ++c) {
            if (positions[c] === p)
                return c
        }
        return count - 1
    }

    function slotWidth(p: int): real {
        const w = widths[columnAt(p)]
        return w === undefined ? 0 : w
    }

    function slotX(p: int): real {
        let x = origin
        for (let s = 0; s < p; ++s)
            x += slotWidth(s)
        return x
    }

    // X and width of the slot where column c is shown.
    function columnX(column: int): real {
        return slotX(positionOf(column))
    }

    function columnWidth(column: int): real {
        return slotWidth(positionOf(column))
    }

    // The display position under x, −1 when x lies before the first slot or past the last one.
    function hitTest(x: real): int {
        for (let p = 0; p < count; ++p) {
            const left = slotX(p)
            if (left <= x && x < left + slotWidth(p))
                return p
        }
        return -1
    }

    // Exchanges the columns at display positions a and b.
    function swap(a: int, b: int) {
        if (a === b)
            return
        const e = columnAt(a)
        const f = columnAt(b)
        const next = positions.slice()
        next[e] = b
        next[f] = a
        positions = next
    }

    function press(x: real) {
        const p = hitTest(x)
        if (p < 0)
            return
        draggedColumn = columnAt(p)
        pressX = x
        pressOffset = x - slotX(p)
    }

    function move(x: real) {
        if (draggedColumn < 0)
            return
        const e = positionOf(draggedColumn)
        if (e > 0 && x < slotX(e - 1) + slotWidth(e - 1) / 2)
            swap(e, e - 1)
        if (e < count - 1 && x > slotX(e + 1) + slotWidth(e + 1) / 2)
            swap(e, e + 1)
    }

    function release(x: real) {
        if (draggedColumn < 0)
            return
        if (clickDistance > 0 && Math.abs(x - pressX) < clickDistance)
            clicked(draggedColumn)
        draggedColumn = -1
    }

    // A cancelled gesture changes nothing; the drag stays active until the next release.
    function cancel() {
    }
}
