import QtQuick
import Dosario.Widgets

// The column arrangement of the proposal table: for each of the twelve columns (k = 0 cn …
// 11 last_purchase_date) its display position, whether it is shown and its width; the width and
// x of every display slot; and the header gesture that presses, drags and clicks a column.
//
// Slot s starts 42 px (the "Nº" column) plus the widths of the slots before it and is as wide as
// the column shown there: the first column, in index order, whose position is s, or the last
// column when none of the others is. A hidden column keeps its position with width 0. Positions
// change only by exchanging two of them, so they stay a permutation of 0 … 11.
QtObject {
    id: root

    // Width of the area that holds the workspace.
    property real hostWidth: 0
    // The width that the rows' vertical scroll bar takes beside them while it shows.
    property real barRoom: 0

    readonly property real panelWidth: Rounding.round(hostWidth * 97 / 100)
    readonly property real minimumContentWidth: 1232
    // The table content: never narrower than 1232; wider panels widen it, up to the rows' view.
    readonly property real contentWidth: Math.max(minimumContentWidth,
                                                  panelWidth - 24 - 24 - 32 - barRoom)

    readonly property var ids: ["cn", "description", "equivalent_substitute", "units_to_order",
        "stock", "total_equivalents", "best_selling_equivalent", "highest_margin_equivalent",
        "customer_taking", "laboratory", "pvp", "last_purchase_date"]
    // Columns whose titles and numbers are right-aligned.
    readonly property var rightAligned: [true, false, false, true, true, true, false, false,
        false, false, true, false]
    readonly property var fixedWidths: [80, 0, 170, 130, 70, 145, 105, 115, 145, 150, 90, 150]

    property var columnVisible: [true, true, true, true, true, true, true, true, true,
        false, false, false]

    // The description takes the room the other default columns leave (960 px in all), whatever
    // is shown or hidden later; at least 150.
    readonly property real descriptionWidth: Math.max(contentWidth - 42 - 44 - 12 - 960, 150)

    readonly property var columnWidths: {
        const out = []
        for (let k = 0; k < 12; ++k)
            out.push(!columnVisible[k] ? 0 : (k === 1 ? descriptionWidth : fixedWidths[k]))
        return out
    }

    readonly property ColumnOrder order: ColumnOrder {
        count: 12
        origin: 42
        clickDistance: 4
        widths: root.columnWidths
    }

    readonly property var positions: order.positions

    readonly property var slotWidths: {
        const out = []
        for (let s = 0; s < 12; ++s) {
            let w = columnWidths[11]
            for (let k = 0; k < 11; ++k) {
                if (positions[k] === s) {
                    w = columnWidths[k]
                    break
                }
            }
            out.push(w)
        }
        return out
    }

    readonly property var slotXs: {
        const out = [42]
        for (let s = 1; s < 12; ++s)
            out.push(out[s - 1] + slotWidths[s - 1])
        return out
    }

    // The pressed (and dragged) column, −1 while none is.
    readonly property int pressedColumn: order.draggedColumn
    // Content x of the pointer during a press.
    property real pointerX: 0
    // Where the floating header and column of the pressed column stand: under the pointer with
    // the grab point kept, between the "Nº" column and the right edge of the content.
    readonly property real draggedHeaderX: pressedColumn === -1 ? 0
        : Math.max(42, Math.min(contentWidth - positionWidth(pressedColumn),
                                pointerX - order.pressOffset))
    // The positions at the press, put back when the gesture is cancelled.
    property var positionsAtPress: []

    signal clicked(int column)

    // The translated title of a column; any index other than 0 … 10 is the last column's.
    function title(column: int): string {
        switch (column) {
        case 0: return qsTranslate("MainView", "CN")
        case 1: return qsTranslate("MainView", "Descripción")
        case 2: return qsTranslate("MainView", "Equivalente/Sustituto")
        case 3: return qsTranslate("MainView", "Unidades Pedidas")
        case 4: return qsTranslate("MainView", "Stock")
        case 5: return qsTranslate("MainView", "Total Equivalentes")
        case 6: return qsTranslate("MainView", "Mejor Venta")
        case 7: return qsTranslate("MainView", "Mayor Margen")
        case 8: return qsTranslate("MainView", "Cliente")
        case 9: return qsTranslate("MainView", "Laboratorio")
        case 10: return qsTranslate("MainView", "PVP")
        default: return qsTranslate("MainView", "Fecha Ult Compra")
        }
    }

    // Any index other than 0 … 10 stands for the last column.
    function select(column: int): int {
        return column >= 0 && column <= 10 ? column : 11
    }

    function slotIndex(position: int): int {
        return position >= 0 && position <= 10 ? position : 11
    }

    // X of the display slot that the column occupies.
    function columnX(column: int): real {
        return slotXs[slotIndex(positions[select(column)])]
    }

    // Width of the display slot that the column occupies.
    function positionWidth(column: int): real {
        return slotWidths[slotIndex(positions[select(column)])]
    }

    function columnWidth(column: int): real {
        return columnWidths[select(column)]
    }

    // Exchanges the columns shown at display positions a and b.
    function swapPositions(a: int, b: int) {
        order.swap(a, b)
    }

    function setVisible(column: int, shown: bool) {
        const next = columnVisible.slice()
        next[select(column)] = shown
        columnVisible = next
    }

    // The header gesture, in content coordinates.
    function press(x: real) {
        pointerX = x
        positionsAtPress = positions.slice()
        order.press(x)
    }

    function move(x: real) {
        if (pressedColumn === -1)
            return
        pointerX = x
        order.move(x)
    }

    function release(x: real) {
        if (pressedColumn === -1)
            return
        pointerX = x
        order.release(x)
    }

    // A grab taken away ends the drag: the columns go back where they were and nothing sorts.
    function cancel() {
        if (pressedColumn === -1)
            return
        order.positions = positionsAtPress
        order.draggedColumn = -1
    }

    Component.onCompleted: order.clicked.connect(root.clicked)
}
