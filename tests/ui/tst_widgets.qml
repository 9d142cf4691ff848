import QtQuick
import QtTest
import Dosario.Widgets

// The shared building blocks: drop shadow, dashed outline and the figures worked out from others.
TestCase {
    id: testCase
    name: "SharedWidgets"
    when: windowShown

    Component {
        id: shadowed
        Item {
            width: 200
            height: 100
            property alias card: card
            property alias shadow: shadow
            Rectangle { id: card; x: 20; y: 10; width: 120; height: 60; radius: 12 }
            DropShadowBox { id: shadow; target: card }
        }
    }

    Component {
        id: outlined
        DashedOutline { width: 120; height: 40; radius: 100 }
    }

    function test_shadow_follows_its_target() {
        const item = createTemporaryObject(shadowed, testCase.parent)
        compare(item.shadow.x, 20)
        compare(item.shadow.width, 120)
        item.card.height = 80
        compare(item.shadow.height, 80)
        compare(item.shadow.color, Colors.shadow)
        compare(Colors.shadow, "#33000000")
        compare(Colors.backdrop, "#80000000")
    }

    function test_outline_radius_is_kept_inside_the_box() {
        const outline = createTemporaryObject(outlined, testCase.parent)
        compare(outline.r, 20 - 0.5)
        outline.radius = 4
        compare(outline.r, 4)
    }

    // The outline is drawn, dashed, wherever it is run (here without shaders, by the software
    // renderer): along its top edge, between the corners, dashes of 8 px and gaps alternate.
    function test_outline_is_drawn_dashed() {
        const outline = createTemporaryObject(outlined, testCase.parent,
                                              { radius: 4, strokeWidth: 2,
                                                strokeColor: Colors.slate800 })
        waitForRendering(outline)
        const image = grabImage(outline)
        let dark = 0
        let runs = 0
        let wasDark = false
        for (let x = 8; x < 112; ++x) {
            const p = image.pixel(x, 1)
            const isDark = (p.r + p.g + p.b) / 3 < 0.5
            dark += isDark ? 1 : 0
            runs += isDark && !wasDark ? 1 : 0
            wasDark = isDark
        }
        verify(dark >= 30 && dark <= 80, "dark pixels along the top edge: " + dark)
        verify(runs >= 5, "dashes along the top edge: " + runs)
    }

    // A change or a margin from the two figures as the screens show them.
    function test_figures_from_figures_data() {
        return [
            { tag: "gross volume", f: "change", a: "1.179,00 €", b: "491,00 €", d: 2, blank: false,
              want: "+140,12%" },
            { tag: "payments", f: "change", a: "21", b: "9", d: 0, blank: true, want: "+133 %" },
            { tag: "a fall", f: "change", a: "491,00 €", b: "1.179,00 €", d: 2, blank: false,
              want: "-58,35%" },
            { tag: "no change", f: "change", a: "9", b: "9", d: 0, blank: true, want: "0 %" },
            { tag: "thousands", f: "change", a: "145.000,00 €", b: "1.179,00 €", d: 2,
              blank: false, want: "+12.198,56%" },
            // Halves go away from zero: 1/8 = 12,5 % and 7/8 = 87,5 %.
            { tag: "half up", f: "change", a: "9", b: "8", d: 0, blank: true, want: "+13 %" },
            { tag: "half down", f: "change", a: "1", b: "8", d: 0, blank: true, want: "-88 %" },
            { tag: "zero before", f: "change", a: "28.400,00 €", b: "0,00 €", d: 2, blank: false,
              want: "—" },
            { tag: "zero count before", f: "change", a: "510", b: "0", d: 0, blank: true,
              want: "—" },
            { tag: "no figure", f: "change", a: "— €", b: "491,00 €", d: 2, blank: false,
              want: "—" },
            { tag: "margin", f: "margin", a: "2,50 €", b: "1,20 €", d: 2, blank: false,
              want: "52,00%" },
            { tag: "margin ungrouped", f: "margin", a: "1234,50 €", b: "1000,00 €", d: 2,
              blank: false, want: "19,00%" },
            { tag: "margin half", f: "margin", a: "8,00 €", b: "7,99 €", d: 2, blank: false,
              want: "0,13%" },
            { tag: "cost above price", f: "margin", a: "1,00 €", b: "1,50 €", d: 2, blank: false,
              want: "-50,00%" },
            { tag: "no price", f: "margin", a: "0,00 €", b: "1,20 €", d: 2, blank: false,
              want: "—" },
            { tag: "no product", f: "margin", a: "", b: "", d: 2, blank: false, want: "—" }
        ]
    }

    function test_figures_from_figures(data) {
        const got = data.f === "change" ? FigureText.change(data.a, data.b, data.d, data.blank)
                                        : FigureText.margin(data.a, data.b, data.d, data.blank)
        compare(got, data.want)
    }

    function test_figures_read_back_from_their_text_data() {
        return [
            { text: "1.179,00 €", want: 117900 }, { text: "21", want: 2100 },
            { text: "1.080", want: 108000 }, { text: "1234,5 €", want: 123450 },
            { text: "-3,00 €", want: -300 }, { text: "0,00 €", want: 0 },
            { text: "12.34", want: NaN }, { text: "1,234 €", want: NaN }, { text: "", want: NaN },
            { text: "abc", want: NaN }
        ].map(c => Object.assign({ tag: JSON.stringify(c.text) }, c))
    }

    function test_figures_read_back_from_their_text(data) {
        const got = FigureText.hundredths(data.text)
        if (isNaN(data.want))
            verify(isNaN(got), String(got))
        else
            compare(got, data.want)
    }
}
