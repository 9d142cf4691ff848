import QtQuick
import QtTest
import Dosario.Shell

// The sidebar's row widgets: group header, navigation button and menu entry.
Item {
    id: host
    width: 400
    height: 300

    Component { id: headerComponent; SidebarGroupHeader { width: 228; height: 44; icon: "🛒"; title: "Ventas" } }
    Component { id: buttonComponent; SidebarNavButton { width: 228; icon: "⚙️"; label: "Configuración" } }
    Component { id: entryComponent; SidebarMenuEntry { width: 220; text: "Nueva Venta" } }
    Component { id: spyComponent; SignalSpy { signalName: "clicked" } }

    TestCase {
        name: "SidebarWidgets"
        when: windowShown

        function loaderItem(parentItem, name) {
            const l = findChild(parentItem, name)
            return l ? l.item : null
        }

        function test_header_looks() {
            const h = createTemporaryObject(headerComponent, host)
            const row = findChild(h, "row")
            const icon = findChild(h, "row-icon")
            compare(row.height, 44)
            compare(row.color, Qt.rgba(0, 0, 0, 0))
            compare(icon.x, 16)
            compare(icon.color, Qt.color("#94a3b8"))
            const title = loaderItem(h, "row-title")
            const arrow = loaderItem(h, "row-arrow")
            verify(title && arrow)
            compare(title.text, "Ventas")
            compare(findChild(h, "row-title").x, 16 + icon.width + 12)
            compare(findChild(h, "row-arrow").x, findChild(h, "row-title").x + title.width + 12)
            compare(title.font.weight, 400)
            compare(title.color, Qt.color("#64748b"))
            compare(arrow.text, "▼")
            compare(arrow.font.pixelSize, 10)

            h.active = true
            compare(row.color, Qt.color("#0d0d2a2a"))
            compare(icon.color, Qt.color("#0d2a2a"))
            compare(title.color, Qt.color("#0d2a2a"))
            compare(title.font.weight, 600)
            compare(arrow.color, Qt.color("#94a3b8"), "the arrow keeps its grey")

            h.expanded = true
            compare(arrow.text, "▲")
        }

        function test_header_collapsed_keeps_only_the_icon() {
            const h = createTemporaryObject(headerComponent, host, { collapsed: true, height: 60 })
            compare(loaderItem(h, "row-title"), null)
            compare(loaderItem(h, "row-arrow"), null)
            compare(findChild(h, "row-icon").x, 16)
            compare(findChild(h, "row").height, 44, "a taller header keeps a 44 px row")
            const spy = createTemporaryObject(spyComponent, host, { target: h })
            mouseClick(h, 200, 20)
            compare(spy.count, 1, "the whole row stays clickable")
            h.collapsed = false
            verify(loaderItem(h, "row-title") !== null)
        }

        function test_header_with_empty_title_keeps_the_cell() {
            const h = createTemporaryObject(headerComponent, host, { title: "" })
            const title = findChild(h, "row-title")
            verify(title.item !== null)
            const icon = findChild(h, "row-icon")
            compare(findChild(h, "row-arrow").x, 16 + icon.width + 12 + title.item.width + 12)
        }

        function test_nav_button_looks() {
            const b = createTemporaryObject(buttonComponent, host)
            const icon = findChild(b, "row-icon")
            const label = loaderItem(b, "row-label")
            compare(b.height, 44)
            compare(b.radius, 12)
            compare(b.color, Qt.rgba(0, 0, 0, 0))
            compare(icon.color, Qt.color("#94a3b8"))
            compare(label.color, Qt.color("#64748b"))
            compare(label.font.weight, 400)
            compare(findChild(b, "row-label").x, 16 + icon.width + 12)
            b.active = true
            compare(b.color, Qt.color("#0d2a2a"))
            compare(icon.color, Qt.color("#ffffff"))
            compare(label.color, Qt.color("#ffffff"))
            compare(label.font.weight, 600)
            b.collapsed = true
            compare(loaderItem(b, "row-label"), null, "collapsed: the label does not exist")
            compare(icon.x, 16)
            const spy = createTemporaryObject(spyComponent, host, { target: b })
            mouseClick(b, 220, 22)
            compare(spy.count, 1, "the touch area still spans the width")
        }

        function test_menu_entry() {
            const e = createTemporaryObject(entryComponent, host)
            const label = findChild(e, "entry-text")
            compare(e.height, 36)
            compare(label.x, 48)
            compare(label.height, 36)
            compare(label.font.pixelSize, 13)
            compare(label.color, Qt.color("#94a3b8"))
            compare(label.font.weight, 400)
            compare(e.color, Qt.rgba(0, 0, 0, 0))
            compare(e.implicitWidth, 48 + label.implicitWidth + 16)
            e.active = true
            compare(label.color, Qt.color("#0d2a2a"))
            compare(label.font.weight, 600)
            compare(e.color, Qt.rgba(0, 0, 0, 0), "no background when active either")

            const spy = createTemporaryObject(spyComponent, host, { target: e })
            mouseClick(e, 10, 18)
            compare(spy.count, 1, "a click in the left indent counts")
            e.text = ""
            mouseClick(e, 200, 18)
            compare(spy.count, 2, "an empty entry is still clickable")
        }

        function test_long_entry_label_keeps_its_indent() {
            const e = createTemporaryObject(entryComponent, host, { text: "Una entrada con un texto larguísimo que no cabe", width: 150 })
            const label = findChild(e, "entry-text")
            compare(label.x, 48)
            verify(label.width <= 150 - 64)
            verify(e.implicitWidth > 150, "the preferred width grows with the text")
        }
    }
}
