import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Shell
import Dosario.Testing

// Every scroll bar tells assistive technology which way it scrolls: "Desplazamiento vertical" or
// "Desplazamiento horizontal", through the shared bars (RoomScrollBar in a ScrollRoom,
// SidewaysScrollBar, NamedScrollView) and where the screens use them: the sidebar's list and the
// "Fecha y Hora" filter's pop-up.
Item {
    id: host
    width: 1200
    height: 900

    Component {
        id: roomComponent
        ScrollRoom {
            id: room
            width: 300
            height: 200
            contentWidth: 600
            contentHeight: 800
            Flickable {
                width: room.viewWidth
                height: room.viewHeight
                contentWidth: 600
                contentHeight: 800
                ScrollBar.vertical: RoomScrollBar { room: room }
                ScrollBar.horizontal: RoomScrollBar { room: room }
            }
        }
    }
    Component {
        id: sidewaysComponent
        Item {
            width: 300
            height: 200
            Flickable {
                id: wide
                width: 300
                height: 190
                contentWidth: 900
                contentHeight: 190
                ScrollBar.horizontal: SidewaysScrollBar { view: wide }
            }
        }
    }
    Component {
        id: viewComponent
        NamedScrollView {
            width: 300
            height: 200
            contentWidth: 600
            contentHeight: 800
        }
    }
    Component { id: sidebarComponent; Sidebar { width: 1000; height: 300 } }
    Component { id: cellComponent; TableHeaderCell { width: 200; height: 72 } }

    TestCase {
        id: test
        name: "ScrollBarNames"
        when: windowShown

        function barNames(root) {
            return AccessibleTree.nodes(root).filter(n => n.role === "ScrollBar").map(n => n.name)
        }

        function test_names_data() {
            return [
                { tag: "a room's two bars", component: roomComponent,
                  names: ["Desplazamiento vertical", "Desplazamiento horizontal"] },
                { tag: "a sideways bar", component: sidewaysComponent,
                  names: ["Desplazamiento horizontal"] },
                { tag: "a scroll view's two bars", component: viewComponent,
                  names: ["Desplazamiento vertical", "Desplazamiento horizontal"] }
            ]
        }

        function test_names(data) {
            const item = createTemporaryObject(data.component, host)
            tryVerify(() => barNames(item).length === data.names.length)
            compare(barNames(item), data.names)
        }

        function test_sidebar_list() {
            // Every group open: the list is taller than the side panel and scrolls.
            MenuState.collapsed = false
            MenuState.salesExpanded = true
            MenuState.clipboardGroupExpanded = true
            const sidebar = createTemporaryObject(sidebarComponent, host)
            tryVerify(() => barNames(sidebar).length === 1)
            compare(barNames(sidebar), ["Desplazamiento vertical"])
            MenuState.salesExpanded = false
            MenuState.clipboardGroupExpanded = false
        }

        function test_date_filter_popup() {
            const cell = createTemporaryObject(cellComponent, host,
                                               { title: "Fecha y Hora", columnId: "date_time",
                                                 filterType: "date-dropdown" })
            const box = findChild(cell, "date-filter").item
            box.openOptions()
            tryCompare(box.openPopup, "opened", true)
            compare(barNames(box.openPopup.contentItem),
                    ["Desplazamiento vertical", "Desplazamiento horizontal"])
            box.closeOptions()
        }
    }
}
