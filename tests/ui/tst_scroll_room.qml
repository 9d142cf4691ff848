import QtQuick
import QtTest
import Dosario.Widgets

// ScrollRoom: which scroll bars a content needs in a room, each in a strip of its own, and what
// is left to the view; a strip that makes the other bar needed is counted.
TestCase {
    id: test
    name: "ScrollRoom"

    Component {
        id: roomComponent
        ScrollRoom { width: 300; height: 200 }
    }

    function test_bars_data() {
        return [
            { tag: "fits", cw: 300, ch: 200, vertical: false, sideways: false },
            { tag: "within half a pixel", cw: 300.4, ch: 200.4, vertical: false, sideways: false },
            { tag: "taller", cw: 100, ch: 500, vertical: true, sideways: false },
            { tag: "wider", cw: 400, ch: 100, vertical: false, sideways: true },
            { tag: "both", cw: 400, ch: 500, vertical: true, sideways: true },
            { tag: "the vertical strip makes it wider", cw: 290, ch: 500, vertical: true,
              sideways: true },
            { tag: "the sideways strip makes it taller", cw: 400, ch: 195, vertical: true,
              sideways: true },
            { tag: "fits beside the vertical strip", cw: 286, ch: 500, vertical: true,
              sideways: false },
            { tag: "a kept strip without its bar", cw: 100, ch: 100, keeps: true,
              vertical: false, sideways: false },
            { tag: "a kept strip makes it wider", cw: 290, ch: 100, keeps: true,
              vertical: false, sideways: true }
        ]
    }

    function test_bars(data) {
        const keeps = data.keeps === true
        const room = createTemporaryObject(roomComponent, test,
                                           { contentWidth: data.cw, contentHeight: data.ch,
                                             keepsVerticalRoom: keeps })
        compare(room.verticalShown, data.vertical)
        compare(room.sidewaysShown, data.sideways)
        compare(room.viewWidth, data.vertical || keeps ? 300 - 14 : 300)
        compare(room.viewHeight, data.sideways ? 200 - 10 : 200)
        // The view left over holds the content exactly where no bar shows.
        compare(data.cw > room.viewWidth + 0.5, data.sideways)
        compare(data.ch > room.viewHeight + 0.5, data.vertical)
    }
}
