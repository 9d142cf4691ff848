import QtQuick
import QtTest
import Dosario.Shell

// The under-construction notice.
Item {
    id: host
    width: 600
    height: 400

    Component { id: placeholderComponent; PlaceholderView { width: 600; height: 400 } }

    TestCase {
        name: "PlaceholderView"
        when: windowShown

        function test_heading_and_message() {
            const v = createTemporaryObject(placeholderComponent, host, { title: "Ventas" })
            const heading = findChild(v, "placeholder-heading")
            const message = findChild(v, "placeholder-message")
            compare(heading.text, "🚧 Ventas")
            compare(message.text, "Esta pantalla está en construcción.")
            compare(v.color, Qt.color("#f8f9fa"))
            compare(heading.font.pixelSize, 28)
            compare(heading.font.weight, 700)
            compare(heading.color, Qt.color("#1e293b"))
            compare(message.font.pixelSize, 16)
            compare(message.color, Qt.color("#64748b"))
            compare(message.y - (heading.y + heading.height), 16)
            // The block sits in the vertical middle.
            const top = heading.y
            const bottom = v.height - (message.y + message.height)
            fuzzyCompare(top, bottom, 0.5)
            compare(heading.width, 600)
            compare(heading.horizontalAlignment, Text.AlignHCenter)
        }

        function test_empty_and_long_titles() {
            const v = createTemporaryObject(placeholderComponent, host, { title: "" })
            const heading = findChild(v, "placeholder-heading")
            compare(heading.text, "🚧 ")
            v.title = "Un título muy largo que no cabe en el panel de ninguna manera posible, de verdad"
            compare(heading.lineCount, 1, "a long title stays on one line")
            v.title = "<b>x</b>"
            compare(heading.textFormat, Text.PlainText)
        }
    }
}
