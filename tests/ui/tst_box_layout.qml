import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.Core

// BoxLayout as the screens use it: children sized from their constraints, Loaders and texts.
TestCase {
    id: testCase
    name: "BoxLayout"
    when: windowShown
    width: 600
    height: 600

    Component {
        id: cards
        BoxLayout {
            width: 1280
            height: 800
            orientation: Qt.Vertical
            spacing: 12
            topPadding: 4
            bottomPadding: 16
            leftPadding: 16
            rightPadding: 16
            Item { objectName: "upper"; BoxLayout.minimumHeight: 118; BoxLayout.preferredHeight: 118; BoxLayout.verticalStretch: 1 }
            Item { objectName: "lower"; BoxLayout.minimumHeight: 192; BoxLayout.preferredHeight: 192; BoxLayout.verticalStretch: 1 }
        }
    }

    Component {
        id: row
        BoxLayout {
            property alias middle: middle
            property alias label: label
            width: 300
            height: 40
            orientation: Qt.Horizontal
            spacing: 10
            padding: 5
            Text { id: label; text: "Hola"; font.pixelSize: 14 }
            Item { id: middle; BoxLayout.horizontalStretch: 1 }
            Rectangle { objectName: "fixed"; BoxLayout.fixedWidth: 50; BoxLayout.fixedHeight: 20 }
        }
    }

    Component {
        id: conditional
        BoxLayout {
            property bool show: false
            width: 100
            height: 200
            orientation: Qt.Vertical
            spacing: 16
            Item { BoxLayout.fixedHeight: 40 }
            Loader {
                active: parent.show
                sourceComponent: Item { BoxLayout.fixedHeight: 30 }
            }
            Item { BoxLayout.fixedHeight: 10 }
        }
    }

    Component {
        id: repeated
        BoxLayout {
            property alias model: rowsModel
            width: 200
            height: 400
            orientation: Qt.Vertical
            alignment: BoxLayout.Start
            ListModel {
                id: rowsModel
                ListElement { n: 0 }
                ListElement { n: 1 }
            }
            Item { BoxLayout.fixedHeight: 10 }
            Repeater {
                model: rowsModel
                Item { required property int n; objectName: "row" + n; BoxLayout.fixedHeight: 52 }
            }
        }
    }

    // A cell whose height follows the width it is given, as a row that wraps onto a second line.
    Component {
        id: wrapping
        BoxLayout {
            property alias wrapped: wrapped
            property alias below: below
            width: 300
            height: 400
            orientation: Qt.Vertical
            spacing: 8
            Item { id: wrapped; BoxLayout.fixedHeight: width < 200 ? 80 : 36 }
            Item { id: below; BoxLayout.fixedHeight: 50 }
        }
    }

    // Placing the cells changes what one of them asks for: the layout reports its new records
    // and lays the cells out again in the same frame, so the cell below moves down with it.
    function test_a_cell_that_wraps_at_its_width_pushes_the_next_one_down() {
        const box = createTemporaryObject(wrapping, testCase)
        box.forceLayout()
        compare(box.solution, [0, 36, 44, 50])
        compare(box.minimumHeight, 36 + 8 + 50)
        box.width = 150
        box.forceLayout()
        compare(box.wrapped.width, 150)
        compare(box.wrapped.height, 80)
        compare(box.below.y, 88)
        compare(box.minimumHeight, 80 + 8 + 50)
        box.width = 300
        box.forceLayout()
        compare(box.below.y, 44)
        compare(box.minimumHeight, 36 + 8 + 50)
    }

    function test_repeated_rows_stack_in_model_order() {
        const box = createTemporaryObject(repeated, testCase)
        box.forceLayout()
        compare(box.solution, [0, 10, 10, 52, 62, 52])
        box.model.append({ n: 2 })
        box.model.insert(0, { n: 9 })
        box.forceLayout()
        compare(box.solution, [0, 10, 10, 52, 62, 52, 114, 52, 166, 52])
        compare(findChild(box, "row9").y, 10)
        compare(findChild(box, "row2").y, 166)
        box.model.clear()
        box.forceLayout()
        compare(box.solution, [0, 10])
    }

    function test_cards_share_the_height() {
        const box = createTemporaryObject(cards, testCase)
        box.forceLayout()
        compare(box.solution, [4, 347, 363, 421])
        const upper = box.children[0]
        compare(upper.x, 16)
        compare(upper.width, 1248)
        compare(box.minimumHeight, 4 + 118 + 12 + 192 + 16)
    }

    function test_text_fixed_and_stretch_cells() {
        const box = createTemporaryObject(row, testCase)
        box.forceLayout()
        const textWidth = Math.ceil(box.label.implicitWidth)
        compare(box.label.x, 5)
        compare(box.label.width, textWidth)
        compare(box.middle.x, 5 + textWidth + 10)
        compare(box.middle.width, 300 - 10 - 20 - 50 - textWidth)
        compare(box.children[2].x, 245)
        compare(box.children[2].height, 20)   // fixed across the axis
        compare(box.children[2].y, 5)
        compare(box.preferredWidth, 10 + textWidth + 20 + 50)
    }

    function test_inactive_loader_takes_no_room() {
        const box = createTemporaryObject(conditional, testCase)
        box.forceLayout()
        compare(box.solution, [0, 40, 56, 10])
        box.show = true
        box.forceLayout()
        compare(box.solution, [0, 40, 56, 30, 102, 10])
        box.show = false
        box.forceLayout()
        compare(box.solution, [0, 40, 56, 10])
    }

    function test_records_follow_their_inputs() {
        const box = createTemporaryObject(row, testCase)
        const before = box.preferredWidth
        box.label.text = "Hola, mundo entero"
        verify(box.preferredWidth > before)
        box.spacing = 0
        compare(box.recordOf(Qt.Horizontal).preferred,
                Math.ceil(box.label.implicitWidth) + 10 + 50)
        compare(box.recordOf(Qt.Vertical).min, 20 + 10)
    }
}
