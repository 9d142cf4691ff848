import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.Core
import Dosario.Widgets

// The one rule of overlays (Covering): what an overlay or a modal pop-up covers is disabled while
// it is shown, and comes back with the keyboard focus when it ends.
Item {
    id: host
    width: 600
    height: 400

    Component {
        id: sceneComponent

        Item {
            id: scene
            property bool firstShown: false
            property bool secondShown: false
            readonly property alias field: field
            readonly property alias base: base
            readonly property alias own: own
            readonly property alias raised: raised
            readonly property alias first: first
            readonly property alias second: second
            readonly property alias after: after
            anchors.fill: parent

            Item {
                id: base
                objectName: "base"
                anchors.fill: parent
                TextInput {
                    id: field
                    objectName: "field"
                    width: 200
                    height: 30
                }
            }
            // Disabled of its own: an overlay ending does not enable it.
            Item { id: own; objectName: "own"; enabled: false }
            // Drawn above the overlays though declared first.
            Item { id: raised; objectName: "raised"; z: 5 }
            Loader {
                id: first
                objectName: "first"
                anchors.fill: parent
                active: scene.firstShown
                Covering.active: scene.firstShown
                sourceComponent: Rectangle {
                    TextInput { objectName: "first-field"; width: 100; height: 30; focus: true }
                }
            }
            Loader {
                id: second
                objectName: "second"
                anchors.fill: parent
                active: scene.secondShown
                // Covers once its content exists, which took the focus on creation.
                Covering.active: scene.secondShown && item !== null
                sourceComponent: Rectangle {
                    TextInput {
                        objectName: "second-field"
                        width: 100
                        height: 30
                        Component.onCompleted: forceActiveFocus()
                    }
                }
            }
            // Declared after the overlays: drawn above them, never covered.
            Item { id: after; objectName: "after" }
        }
    }

    Component {
        id: popupComponent
        PlacedPopup {
            property alias field: popupField
            width: 200
            height: 100
            focus: true
            contentItem: TextInput { id: popupField; focus: true }
        }
    }

    Component {
        id: openComponent
        Item {
            anchors.fill: parent
            Covering.active: true
        }
    }

    TestCase {
        name: "Covering"
        when: windowShown

        function make() {
            const scene = createTemporaryObject(sceneComponent, host)
            scene.field.forceActiveFocus()
            return scene
        }

        function enabledOf(scene) {
            return [scene.base.enabled, scene.own.enabled, scene.raised.enabled,
                    scene.first.enabled, scene.second.enabled, scene.after.enabled]
        }

        function test_an_overlay_covers_what_it_is_drawn_over() {
            const scene = make()
            compare(enabledOf(scene), [true, false, true, true, true, true])
            verify(scene.field.activeFocus)

            scene.firstShown = true
            compare(enabledOf(scene), [false, false, true, true, true, true])
            verify(!scene.field.enabled && !scene.field.activeFocus)
            verify(findChild(scene.first.item, "first-field").activeFocus,
                   "the overlay has the keys")
            keyClick(Qt.Key_A)
            compare(scene.field.text, "")
            compare(findChild(scene.first.item, "first-field").text, "a")

            scene.firstShown = false
            compare(enabledOf(scene), [true, false, true, true, true, true])
            verify(scene.field.activeFocus, "the field has the keys back")
            keyClick(Qt.Key_B)
            compare(scene.field.text, "b")
        }

        // Two overlays: the upper one covers the lower one too, and a layer under both comes back
        // only when both have ended, in either order.
        function test_stacked_overlays_data() {
            return [
                { tag: "upper ends first", ends: ["secondShown", "firstShown"] },
                { tag: "lower ends first", ends: ["firstShown", "secondShown"] },
            ]
        }

        function test_stacked_overlays(data) {
            const scene = make()
            scene.firstShown = true
            scene.secondShown = true
            compare(enabledOf(scene), [false, false, true, false, true, true])
            scene[data.ends[0]] = false
            verify(!scene.base.enabled, "still covered by the other overlay")
            verify(!scene.field.activeFocus)
            if (scene.firstShown)
                verify(findChild(scene.first.item, "first-field").activeFocus,
                       "the lower overlay has the keys back")
            scene[data.ends[1]] = false
            compare(enabledOf(scene), [true, false, true, true, true, true])
            verify(scene.field.activeFocus, "the field that had the keys before both has them")
        }

        function test_an_overlay_that_takes_the_focus_at_once_gives_it_back() {
            const scene = make()
            scene.secondShown = true
            verify(findChild(scene.second.item, "second-field").activeFocus)
            verify(!scene.base.enabled)
            scene.secondShown = false
            verify(scene.field.activeFocus)
        }

        // The item that had the keys gets them back only if it still can.
        function test_focus_is_not_given_to_a_hidden_item() {
            const scene = make()
            scene.firstShown = true
            scene.field.visible = false
            scene.firstShown = false
            verify(!scene.field.activeFocus)
        }

        function test_an_overlay_shown_from_the_start_covers() {
            const scene = make()
            const overlay = createTemporaryObject(openComponent, scene)
            verify(!scene.base.enabled && !scene.after.enabled)
            overlay.destroy()
            // Given back once the destruction is over.
            tryCompare(scene.base, "enabled", true)
            verify(scene.after.enabled && !scene.own.enabled)
        }

        // A modal pop-up covers the window's whole content; a non-modal one covers nothing.
        function test_a_modal_popup_covers_the_window_data() {
            return [ { tag: "modal", modal: true }, { tag: "not modal", modal: false } ]
        }

        function test_a_modal_popup_covers_the_window(data) {
            const scene = make()
            const popup = createTemporaryObject(popupComponent, scene, { modal: data.modal })
            popup.open()
            tryCompare(popup, "opened", true)
            compare(host.enabled, !data.modal)
            compare(scene.field.enabled, !data.modal)
            verify(popup.field.activeFocus)
            popup.close()
            tryCompare(popup, "visible", false)
            verify(host.enabled && scene.field.enabled)
            if (data.modal)
                tryVerify(() => scene.field.activeFocus, 1000, "the field has the keys back")
        }
    }
}
