import QtQuick
import QtTest
import Dosario.State
import Dosario.Shell
import Dosario.Testing

// The close-tab confirmation in the signed-in layout, driven through PaneState as the control
// that closes a page will drive it.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: sidebarComponent; Sidebar {} }

    SignalSpy { id: closes; target: PaneState; signalName: "closePage" }

    // Records whether the dialog was still open when the page was closed.
    Connections {
        id: watch
        property var seen: []
        target: PaneState
        function onClosePage() {
            watch.seen.push(PaneState.closeConfirmOpen)
        }
    }

    TestCase {
        name: "CloseTabDialog"
        when: windowShown

        function init() {
            PaneState.closeConfirmOpen = false
            PaneState.activeSide = ""
            PaneState.activePage = ""
            closes.clear()
            watch.seen = []
        }

        function cleanup() {
            PaneState.closeConfirmOpen = false
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function open(w, h) {
            const s = createTemporaryObject(sidebarComponent, host, { width: w, height: h })
            waitForRendering(s)
            compare(findChild(s, "close-tab-overlay").item, null)
            PaneState.activeSide = "left"
            PaneState.activePage = "Orders"
            PaneState.closeConfirmOpen = true
            const dialog = findChild(s, "close-tab-overlay").item
            verify(dialog !== null)
            waitForRendering(dialog)
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(dialog)
            return [s, dialog]
        }

        function test_card_place_data() {
            return [
                { tag: "1280x720", w: 1280, h: 720, x: 440, y: 260 },
                { tag: "1001x720", w: 1001, h: 720, x: 300.5, y: 260 }
            ]
        }

        function test_card_place(data) {
            const [s, dialog] = open(data.w, data.h)
            compare([dialog.width, dialog.height], [data.w, data.h])
            const card = findChild(dialog, "close-tab-card")
            compare([card.x, card.y, card.width, card.height], [data.x, data.y, 400, 200])
            verify(Qt.colorEqual(dialog.color, "#66000000"))
            // The texts start at 32, the buttons end 32 from the bottom, right-aligned.
            const title = findChild(dialog, "close-tab-title")
            compare(title.mapToItem(card, 0, 0).y, 32)
            compare(title.text, "Cerrar Pestaña")
            const confirm = findChild(dialog, "close-tab-confirm")
            const cancel = findChild(dialog, "close-tab-cancel")
            const c = confirm.mapToItem(card, 0, 0)
            compare([c.x + confirm.width, c.y + confirm.height], [368, 168])
            compare(cancel.mapToItem(card, 0, 0).x + cancel.width + 16, c.x)
            compare(cancel.text, "Cancelar")
            // The dialog is the last thing drawn in the layout.
            const kids = s.children
            compare(kids[kids.length - 1], findChild(s, "close-tab-overlay"))
        }

        function test_confirm_closes_the_page_then_hides() {
            const [s, dialog] = open(1280, 720)
            mouseClick(findChild(dialog, "close-tab-confirm"))
            compare(closes.count, 1)
            compare(closes.signalArguments[0][0], "left")
            compare(closes.signalArguments[0][1], "Orders")
            compare(watch.seen, [true])
            compare(PaneState.closeConfirmOpen, false)
            tryCompare(findChild(s, "close-tab-overlay"), "item", null)
            compare([PaneState.activeSide, PaneState.activePage], ["left", "Orders"])
        }

        function test_cancel_only_hides() {
            const [s, dialog] = open(1280, 720)
            mouseClick(findChild(dialog, "close-tab-cancel"))
            compare(closes.count, 0)
            compare(PaneState.closeConfirmOpen, false)
            compare([PaneState.activeSide, PaneState.activePage], ["left", "Orders"])
        }

        function test_backdrop_click_and_escape_leave_it_open() {
            const [s, dialog] = open(1280, 720)
            mouseClick(dialog, 20, 20)
            mouseClick(findChild(dialog, "close-tab-card"), 10, 10)
            keyClick(Qt.Key_Escape)
            compare(PaneState.closeConfirmOpen, true)
            verify(findChild(s, "close-tab-overlay").item !== null)
            compare(closes.count, 0)
        }
    }
}
