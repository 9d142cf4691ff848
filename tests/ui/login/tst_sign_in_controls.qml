import QtQuick
import QtTest
import Dosario.Widgets
import Dosario.Login

// The sign-in panel's own field, buttons and scroll bar (plain items, no control style): keys,
// pointer, disabled state, what they draw in each state and the mask and glow shaders.
Item {
    id: host
    width: 400
    height: 300

    Component {
        id: buttonComponent
        LoginButton {
            x: 20
            y: 20
            width: 146
            height: 40
            text: "Volver"
        }
    }

    Component {
        id: fieldComponent
        PasswordField {
            x: 20
            y: 100
            width: 300
            height: 40
            placeholderText: "Contraseña"
        }
    }

    Component {
        id: stripComponent
        Flickable {
            id: strip
            width: 300
            height: 100
            contentWidth: 1200
            contentHeight: 100
            TileScrollBar {
                parent: strip
                flickable: strip
            }
        }
    }

    Component {
        id: maskComponent
        Item {
            width: 100
            height: 100
            Image {
                id: picture
                anchors.fill: parent
                source: "qrc:/qt/qml/Dosario/assets/logo.png"
                visible: false
            }
            RoundedMask {
                objectName: "mask"
                anchors.fill: parent
                source: picture
                cornerRadius: 50
            }
        }
    }

    Component {
        id: shadowComponent
        SoftShadow {
            x: 150
            width: 100
            height: 100
            margin: 20
            cornerRadius: 30
            deviation: 4
            color: Colors.black
        }
    }

    SignalSpy {
        id: clickSpy
        signalName: "clicked"
    }

    TestCase {
        id: testCase
        name: "SignInControls"
        when: windowShown

        function childWhere(item, test) {
            for (let i = 0; i < item.children.length; ++i) {
                if (test(item.children[i]))
                    return item.children[i];
            }
            return null;
        }

        function makeButton() {
            const button = createTemporaryObject(buttonComponent, host);
            verify(button);
            clickSpy.target = button;
            clickSpy.clear();
            return button;
        }

        function test_button_clicks_by_pointer_space_and_press_action_only_while_enabled() {
            const button = makeButton();
            mouseClick(button);
            compare(clickSpy.count, 1);
            verify(button.activeFocus, "a click focuses the button");
            verify(!button.visualFocus, "no focus ring after a click");
            keyPress(Qt.Key_Space);
            verify(button.down);
            keyRelease(Qt.Key_Space);
            compare(clickSpy.count, 2);
            // Enter does not click a button (it signs in from the field instead).
            keyClick(Qt.Key_Return);
            compare(clickSpy.count, 2);
            button.Accessible.pressAction();
            compare(clickSpy.count, 3);
            button.enabled = false;
            mouseClick(button);
            keyClick(Qt.Key_Space);
            button.Accessible.pressAction();
            compare(clickSpy.count, 3);
            verify(!button.down);
        }

        function test_button_states_draw_their_colours_data() {
            return [
                { tag: "rest", enabled: true, hover: false, press: false,
                  top: "#ffffff", bottom: Colors.signInButtonBottom, outline: Colors.signInOutline, text: Colors.black },
                { tag: "hovered", enabled: true, hover: true, press: false,
                  top: "#ffffff", bottom: Colors.signInButtonHoverBottom, outline: Colors.signInOutline, text: Colors.black },
                { tag: "held down", enabled: true, hover: true, press: true,
                  top: Colors.signInButtonDown, bottom: Colors.signInButtonDown, outline: Colors.signInOutline, text: Colors.black },
                { tag: "disabled", enabled: false, hover: true, press: false,
                  top: "#ffffff", bottom: Colors.signInButtonBottom, outline: Colors.signInOutlineDisabled, text: Colors.signInDisabledText },
            ];
        }

        function test_button_states_draw_their_colours(data) {
            const button = makeButton();
            button.enabled = data.enabled;
            if (data.hover)
                mouseMove(button, 70, 20);
            if (data.press)
                mousePress(button, 70, 20);
            const image = grabImage(button);
            const near = (a, b) => Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02;
            verify(near(image.pixel(70, 0), Qt.color(data.outline)), "outline " + image.pixel(70, 0));
            verify(near(image.pixel(10, 2), Qt.color(data.top)) || near(image.pixel(10, 2), Qt.tint(data.top, Colors.signInInnerLine)), "top " + image.pixel(10, 2));
            verify(near(image.pixel(10, 38), Qt.tint(data.bottom, Colors.signInInnerLine)), "bottom " + image.pixel(10, 38));
            if (data.press)
                mouseRelease(button, 70, 20);
            mouseMove(host, 390, 290);
        }

        function test_focus_ring_only_from_the_keyboard() {
            const field = createTemporaryObject(fieldComponent, host);
            const button = makeButton();
            field.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(button.activeFocus);
            verify(button.visualFocus);
            verify(Qt.colorEqual(grabImage(button).pixel(70, 0), Colors.signInFocusOutline));
        }

        function test_field_placeholder_echo_and_enter() {
            const field = createTemporaryObject(fieldComponent, host);
            const placeholder = childWhere(field, c => c.text === "Contraseña");
            verify(placeholder);
            verify(placeholder.visible);
            compare(field.echoMode, TextInput.Password);
            compare(field.Accessible.role, Accessible.EditableText);
            compare(field.Accessible.name, "");
            compare(field.Accessible.description, "Contraseña");
            mouseClick(field);
            verify(field.activeFocus);
            verify(placeholder.visible, "the placeholder stays while focused and empty");
            const accepted = createTemporaryObject(spyComponent, host, { target: field, signalName: "accepted" });
            const edited = createTemporaryObject(spyComponent, host, { target: field, signalName: "textEdited" });
            keyClick("a");
            keyClick("b");
            compare(field.text, "ab");
            compare(field.displayText.length, 2);
            verify(field.displayText !== "ab");
            verify(!placeholder.visible);
            compare(edited.count, 2);
            keyClick(Qt.Key_Return);
            compare(accepted.count, 1);
            field.enabled = false;
            keyClick("c");
            compare(field.text, "ab");
            verify(Qt.colorEqual(field.color, Colors.signInDisabledText));
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function test_scroll_bar_follows_and_drives_the_strip() {
            const strip = createTemporaryObject(stripComponent, host);
            const bar = childWhere(strip, c => c.orientation === Qt.Horizontal && c.flickable === strip);
            verify(bar);
            compare(bar.Accessible.role, Accessible.ScrollBar);
            compare(bar.y + bar.height, strip.height);
            fuzzyCompare(bar.size, 0.25, 0.001);
            compare(bar.position, 0);
            strip.contentX = 450;
            fuzzyCompare(bar.position, 0.375, 0.001);
            // A press beside the handle brings its middle there; a drag moves it with the pointer.
            strip.contentX = 0;
            mousePress(bar, 250, 5);
            fuzzyCompare(strip.contentX, ((250 - 2) / 296 - 0.125) * 1200, 1);
            mouseMove(bar, 20, 5, -1, Qt.LeftButton);
            compare(strip.contentX, 0);
            mouseMove(bar, 299, 5, -1, Qt.LeftButton);
            compare(strip.contentX, 900);
            mouseRelease(bar, 299, 5);
        }

        // A strip far longer than its view (a thousand accounts) keeps a handle a pointer can hold,
        // and the handle still runs from one end of the track to the other.
        function test_long_strip_keeps_a_handle_to_hold() {
            const strip = createTemporaryObject(stripComponent, host, {
                    "contentWidth": 176000
                });
            const bar = childWhere(strip, c => c.orientation === Qt.Horizontal && c.flickable === strip);
            compare(bar.handleLength, 30);
            compare(bar.maximumValue, 176000 - 300);
            mousePress(bar, 290, 5);
            compare(strip.contentX, 176000 - 300);
            // The handle went to the end of the track (2 + 266): the pointer holds it 22 px in.
            mouseMove(bar, 150, 5, -1, Qt.LeftButton);
            fuzzyCompare(strip.contentX, (176000 - 300) * (150 - 22 - 2) / (296 - 30), 1);
            mouseMove(bar, 0, 5, -1, Qt.LeftButton);
            compare(strip.contentX, 0);
            mouseRelease(bar, 0, 5);
            bar.value = 1000;
            compare(strip.contentX, 1000);
        }

        function test_mask_rounds_and_shadow_blurs() {
            // The shaders need a GPU renderer; the software one draws no shader effects.
            if (GraphicsInfo.api === GraphicsInfo.Software)
                skip("no shader effects with the software renderer");
            const masked = createTemporaryObject(maskComponent, host);
            waitForRendering(masked);
            let image = grabImage(masked);
            // The logo's green field inside the circle; nothing outside it.
            const inside = image.pixel(25, 25);
            verify(inside.g > inside.r + 0.2 && inside.a > 0.99, "inside " + inside);
            verify(Qt.colorEqual(image.pixel(3, 3), Colors.white), "outside the circle " + image.pixel(3, 3));
            const shadow = createTemporaryObject(shadowComponent, host);
            waitForRendering(shadow);
            image = grabImage(shadow);
            // Black over the white window: full inside, half on the shape's edge, fading over a
            // few deviations on either side of it.
            fuzzyCompare(image.pixel(50, 50).r, 0, 0.02);
            fuzzyCompare(image.pixel(20, 50).r, 0.5, 0.05);
            verify(image.pixel(12, 50).r > 0.95);
            verify(image.pixel(28, 50).r < 0.05);
        }
    }
}
