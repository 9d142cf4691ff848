import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Testing

// Small table widgets: the order state badge, the proposal detail header cell with its sort pair,
// the dashed column outlines and the path helper.
Item {
    id: host
    width: 800
    height: 400

    Component { id: badgeComponent; OrderBadge {} }
    Component { id: headerComponent; ProposalHeaderCell { width: 120; height: 40 } }
    Component { id: headOutline; ColumnOutlineHead { width: 120; height: 40 } }
    Component { id: bodyOutline; ColumnOutlineBody { width: 120; height: 40 } }
    Component { id: pathComponent; ViewBoxPath { width: 468; height: 128; strokeWidth: 3 } }

    SignalSpy { id: orderSorts; target: OrderingState; signalName: "sortOrders" }

    TestCase {
        id: test
        name: "TableWidgets"
        when: windowShown

        function init() {
            OrderingState.ordersSortColumn = ""
            OrderingState.ordersSortAscending = false
            OrderingState.proposalSortColumn = ""
            OrderingState.proposalSortAscending = false
            orderSorts.clear()
        }

        function make(component, props) {
            const item = createTemporaryObject(component, host, props || {})
            layoutNow(item)
            layoutNow(item)
            return item
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function test_badge_colours_data() {
            return [
                { tag: "received", text: "Recibido", background: Colors.emerald100, label: Colors.emerald500 },
                { tag: "pending", text: "Pendiente", background: Colors.amber100, label: Colors.amber500 },
                { tag: "incident", text: "Incidencia", background: Colors.blue100, label: Colors.blue500 },
                { tag: "cancelled", text: "Cancelado", background: Colors.blue100, label: Colors.blue500 },
                { tag: "other case", text: "recibido", background: Colors.blue100, label: Colors.blue500 },
                { tag: "trailing blank", text: "Pendiente ", background: Colors.blue100, label: Colors.blue500 },
                { tag: "another language", text: "Received", background: Colors.blue100, label: Colors.blue500 },
                { tag: "empty", text: "", background: Colors.blue100, label: Colors.blue500 },
            ]
        }

        function test_badge_colours(data) {
            const badge = make(badgeComponent, { text: data.text })
            compare(badge.color, data.background)
            const label = findChild(badge, "badge-text")
            compare(label.color, data.label)
            compare(badge.implicitWidth, Math.ceil(label.implicitWidth) + 20)
            compare(badge.height, 24)
        }

        function test_empty_badge_is_the_minimum_badge() {
            const badge = make(badgeComponent)
            compare(badge.implicitWidth, 20)
            compare(badge.implicitHeight, 24)
            compare(AccessibleTree.differences(badge, [{ role: "text", name: "" }]), [])
        }

        function test_proposal_header_sorts_with_its_own_pair() {
            const stock = make(headerComponent, { columnId: "stock", title: "Stock" })
            const cn = make(headerComponent, { columnId: "cn", title: "CN", x: 200 })
            const requests = []
            for (const cell of [stock, cn])
                cell.sortRequested.connect((c, a) => requests.push([c, a]))
            OrderingState.ordersSortColumn = "date_time"
            OrderingState.ordersSortAscending = true
            compare(findChild(stock, "sort-arrow").item, null)

            const title = findChild(stock, "title-text")
            compare(title.x, 8)
            compare(title.width, 120 - 12)
            mouseClick(stock)
            const arrow = findChild(stock, "sort-arrow")
            compare(findChild(arrow.item, "arrow-box").mapToItem(stock, 0, 0).y, 12)
            compare(findChild(arrow.item, "arrow-box").children[0].text, "▼")
            layoutNow(stock)
            compare(title.width, 120 - 12 - 16)
            mouseClick(stock)
            compare(findChild(arrow.item, "arrow-box").children[0].text, "▲")
            mouseClick(cn)
            compare(arrow.item, null)
            compare(findChild(findChild(cn, "sort-arrow").item, "arrow-box").children[0].text, "▼")
            compare(requests, [["stock", false], ["stock", true], ["cn", false]])
            compare(OrderingState.proposalSortColumn, "cn")
            // The orders list's sort is untouched, and nothing reloads it.
            compare(OrderingState.ordersSortColumn, "date_time")
            compare(OrderingState.ordersSortAscending, true)
            compare(orderSorts.count, 0)
        }

        function test_proposal_header_arrow_in_a_low_cell() {
            OrderingState.proposalSortColumn = "cn"
            const cell = make(headerComponent, { columnId: "cn", height: 10 })
            const box = findChild(findChild(cell, "sort-arrow").item, "arrow-box")
            compare(box.mapToItem(cell, 0, 0).y, -3)
        }

        function test_outline_head_draws_three_dashed_edges() {
            const outline = make(headOutline)
            compare(findChild(outline, "outline-lines").item, null)
            outline.shown = true
            const lines = findChild(outline, "outline-lines").item
            const left = findChild(lines, "left-line")
            const right = findChild(lines, "right-line")
            const top = findChild(lines, "top-line").item
            compare([left.x, left.y, left.width, left.height], [0, 0, 1, 40])
            compare([right.x, right.y, right.width, right.height], [119, 0, 1, 40])
            compare([top.x, top.y, top.width, top.height], [0, 0, 120, 1])
            compare(left.layer.effect !== null, true)
            outline.height = 60
            compare(right.height, 60)
            outline.shown = false
            compare(findChild(outline, "outline-lines").item, null)
        }

        function test_outline_body_draws_the_sides_only() {
            const outline = make(bodyOutline, { shown: true })
            const lines = findChild(outline, "outline-lines").item
            compare(findChild(lines, "top-line").item, null)
            compare(AccessibleTree.differences(outline, [
                { role: "image", name: "" }, { role: "image", name: "" }]), [])
            outline.width = 0.5
            compare(findChild(lines, "right-line").x, -0.5)
        }

        function test_highlighted_header_shows_the_outline() {
            const cell = make(headerComponent, { columnId: "stock", title: "Stock" })
            const outline = findChild(cell, "column-outline")
            compare(findChild(outline, "outline-lines").item, null)
            cell.highlighted = true
            verify(findChild(outline, "outline-lines").item !== null)
            compare(outline.width, 120)
            compare(outline.height, 40)
        }

        function test_path_commands_data() {
            return [
                { tag: "absolute", commands: "M 0 80 L 20 60 L 40 40",
                  paths: [[[0, 80], [20, 60], [40, 40]]] },
                { tag: "commas, no blanks", commands: "M0,80L20,60", paths: [[[0, 80], [20, 60]]] },
                { tag: "pairs after a move are lines", commands: "M 0 0 10 10 20 0",
                  paths: [[[0, 0], [10, 10], [20, 0]]] },
                { tag: "relative", commands: "m 10 10 l 5 5 l -5 5", paths: [[[10, 10], [15, 15], [10, 20]]] },
                { tag: "horizontal and vertical", commands: "M 0 0 H 50 V 20 h -10 v 5",
                  paths: [[[0, 0], [50, 0], [50, 20], [40, 20], [40, 25]]] },
                { tag: "two sub-paths", commands: "M 0 0 L 1 1 M 5 5 L 6 6",
                  paths: [[[0, 0], [1, 1]], [[5, 5], [6, 6]]] },
                { tag: "decimals and exponents", commands: "M .5 -1.5e1 L 1e2 100",
                  paths: [[[0.5, -15], [100, 100]]] },
                { tag: "empty", commands: "", paths: [] },
                { tag: "line without a move", commands: "L 5 5", paths: [] },
                { tag: "missing coordinate", commands: "M 0", paths: [] },
                { tag: "unknown command", commands: "M 0 0 C 1 2 3 4 5 6", paths: [] },
                { tag: "garbage", commands: "hello", paths: [] },
            ]
        }

        function test_path_commands(data) {
            const path = make(pathComponent, { commands: data.commands })
            compare(path.subpaths.map(points => points.map(p => [p.x, p.y])), data.paths)
        }

        function test_uniform_fit_centres_a_square() {
            const path = make(pathComponent, { fit: "uniform", commands: "M 0 0 L 100 100" })
            compare(path.uniformScale, 1.25)
            compare(path.pixelPaths[0], [Qt.point(171.5, 1.5), Qt.point(296.5, 126.5)])
            path.fit = "stretch"
            compare(path.pixelPaths[0], [Qt.point(1.5, 1.5), Qt.point(466.5, 126.5)])
        }

        // The line is drawn in its colour, with shaders and without them (where it is painted
        // as a picture): on a horizontal line across the middle, and nowhere above it.
        function test_the_line_is_drawn() {
            const path = make(pathComponent, { commands: "M 0 50 L 100 50", strokeColor: "#ff0000" })
            waitForRendering(path)
            const image = grabImage(path)
            const on = image.pixel(234, 64)
            verify(on.r > 0.8 && on.g < 0.3 && on.b < 0.3, "on the line: " + on)
            const off = image.pixel(234, 20)
            verify(off.r < 0.1 || off.g > 0.8, "above the line: " + off)
        }
    }
}
