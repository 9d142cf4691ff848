import QtQuick
import QtTest
import Dosario.Widgets

// The shared building blocks: drop shadow and dashed outline.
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
}
