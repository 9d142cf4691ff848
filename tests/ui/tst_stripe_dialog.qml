import QtQuick
import QtTest
import Dosario.Shell

// The magnetic-stripe test dialog: geometry, the swipe field and the result panels.
TestCase {
    id: testCase
    name: "StripeTestDialog"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: dialog
        StripeTestDialog {}
    }

    SignalSpy { id: received; signalName: "dataReceived" }
    SignalSpy { id: closed; signalName: "closeRequested" }

    function find(root, name) {
        return findChild(root, name)
    }

    function open(props) {
        // The test case itself is invisible: show the dialog in its window.
        const d = createTemporaryObject(dialog, testCase.parent,
                                        Object.assign({ width: 800, height: 600 }, props || {}))
        received.target = d
        received.clear()
        closed.target = d
        closed.clear()
        waitForRendering(d)
        return d
    }

    function test_card_geometry_data() {
        return [
            { tag: "waiting", h: 600, raw: "", cardH: 240 },
            { tag: "with raw data", h: 600, raw: "%B1?", cardH: 480 },
            { tag: "short body with raw data", h: 500, raw: "%B1?", cardH: 460 },
            { tag: "200-high body", h: 200, raw: "", cardH: 160 }
        ]
    }

    function test_card_geometry(data) {
        const d = open({ height: data.h, rawData: data.raw })
        const card = find(d, "stripe-card")
        compare(card.width, 500)
        compare(card.height, data.cardH)
        compare(card.x, (800 - 500) / 2)
        compare(card.y, (data.h - data.cardH) / 2)
        d.width = 700
        compare(card.x, 100)
    }

    function test_swipe_sends_the_whole_text_once_and_clears_the_field() {
        const d = open({ statusText: "Por favor, deslice su tarjeta SES en el lector." })
        const field = find(d, "stripe-swipe-field")
        tryVerify(() => field.activeFocus)
        keyClick("%")
        keyClick("B")
        keyClick("1")
        compare(field.text, "%B1")
        compare(received.count, 0)   // nothing without Enter
        keyClick(Qt.Key_Return)
        compare(received.count, 1)
        compare(received.signalArguments[0][0], "%B1")
        compare(field.text, "")
        verify(field.activeFocus)
        keyClick(Qt.Key_Return)      // an empty swipe is sent as it is
        compare(received.count, 2)
        compare(received.signalArguments[1][0], "")
    }

    function test_texts_and_panels() {
        const d = open({ statusText: "¡Lectura exitosa!" })
        compare(find(d, "stripe-title").text, "Prueba de Lector de Banda Magnética")
        compare(find(d, "stripe-status").text, "¡Lectura exitosa!")
        compare(find(d, "stripe-swipe-field").placeholderText, "Deslice la tarjeta aquí...")
        compare(find(d, "stripe-close-button").text, "Cerrar")
        const raw = find(d, "stripe-raw-panel")
        const decoded = find(d, "stripe-decoded-panel")
        verify(!raw.item && !decoded.item)

        // Only the decoded text: its panel sits right below the swipe field.
        d.decodedText = "No se encontró el formato Track 1 (debe comenzar con '%' y terminar con '?')"
        verify(decoded.item && !raw.item)
        const field = find(d, "stripe-swipe-field")
        find(d, "stripe-content").forceLayout()
        compare(decoded.y, field.y + 40 + 16)
        compare(find(decoded.item, "heading").text, "Paciente decodificado:")

        d.rawData = "<b>%B1234^GARCIA/ANA?</b>"
        verify(raw.item)
        find(d, "stripe-content").forceLayout()
        compare(raw.y, field.y + 40 + 16)
        verify(decoded.y > raw.y)
        const value = find(raw.item, "value")
        compare(value.text, "<b>%B1234^GARCIA/ANA?</b>")
        compare(value.textFormat, Text.PlainText)
        compare(value.font.family, "Courier New")
        compare(value.font.pixelSize, 11)
        compare(find(raw.item, "heading").text, "Datos crudos:")

        d.rawData = ""
        verify(!raw.item)
    }

    function test_long_values_wrap_and_grow_the_panel() {
        const d = open({ rawData: "x" })
        const raw = find(d, "stripe-raw-panel")
        find(d, "stripe-content").forceLayout()
        const value = find(raw.item, "value")
        const oneLine = value.implicitHeight
        d.rawData = "palabra ".repeat(80)
        find(d, "stripe-content").forceLayout()
        verify(value.lineCount > 1)
        verify(value.implicitHeight > oneLine)
        compare(value.width, 452 - 16)
    }

    function test_backdrop_clicks_do_nothing_and_close_asks_to_close() {
        const d = open()
        mouseClick(d, 10, 10)
        compare(closed.count, 0)
        const b = find(d, "stripe-close-button")
        mouseClick(b)
        compare(closed.count, 1)
    }
}
