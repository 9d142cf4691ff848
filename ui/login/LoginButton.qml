import QtQuick
import Dosario.Core
import Dosario.Widgets

// A push button of the sign-in panel drawn with plain items, so that the first screen loads no
// control style: the desktop button's look (light gradient, thin outline, a focus ring when
// reached by keyboard), Space and the accessible press action click it (Return and Enter too, as
// the window passes them on to a focused button as Space), a click focuses it.
Item {
    id: root

    /// The label, centred; also the accessible name.
    property string text: ""
    /// The label's font.
    property alias font: label.font
    /// Held down by the mouse or by Space.
    readonly property bool down: mouseArea.pressed || keyDown
    readonly property bool hovered: mouseArea.containsMouse
    /// Focus that came from the keyboard: the outline turns to the focus colour.
    readonly property bool visualFocus: activeFocus && !focusFromMouse

    property bool keyDown: false
    property bool focusFromMouse: false

    signal clicked()

    implicitWidth: Math.max(80, label.implicitWidth + 8)
    implicitHeight: Math.max(24, label.implicitHeight + 8)
    activeFocusOnTab: true
    // As a control, it asks for the width of its label as its minimum in a box layout.
    BoxLayout.minimumWidth: Math.ceil(implicitWidth)

    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.focusable: true
    Accessible.onPressAction: {
        if (root.enabled)
            root.clicked();
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat) {
            root.keyDown = true;
            event.accepted = true;
        }
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat && root.keyDown) {
            root.keyDown = false;
            event.accepted = true;
            root.clicked();
        }
    }
    onActiveFocusChanged: {
        if (!activeFocus) {
            keyDown = false;
            focusFromMouse = false;
        }
    }
    onEnabledChanged: keyDown = false

    Rectangle {
        id: panel
        anchors.fill: parent
        radius: 2
        color: root.down ? Colors.signInButtonDown : Colors.signInButtonBottom
        gradient: root.down ? null : (root.hovered && root.enabled ? hoverGradient : restGradient)
        border.color: !root.enabled ? Colors.signInOutlineDisabled
                                    : root.visualFocus ? Colors.signInFocusOutline : Colors.signInOutline

        Gradient {
            id: restGradient
            GradientStop { position: 0; color: Colors.white }
            GradientStop { position: 1; color: Colors.signInButtonBottom }
        }
        Gradient {
            id: hoverGradient
            GradientStop { position: 0; color: Colors.white }
            GradientStop { position: 1; color: Colors.signInButtonHoverBottom }
        }

        Rectangle {
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 2
            radius: 2
            color: Colors.transparent
            border.color: Colors.signInInnerLine
        }
    }

    Text {
        id: label
        // Centred to the fraction of a pixel, as the desktop button places its label.
        x: (root.width - implicitWidth) / 2
        y: (root.height - implicitHeight) / 2
        text: root.text
        color: root.enabled ? Colors.black : Colors.signInDisabledText
        elide: Text.ElideRight
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: {
            if (!root.activeFocus) {
                root.focusFromMouse = true;
                root.forceActiveFocus(Qt.MouseFocusReason);
            }
        }
        onClicked: root.clicked()
    }
}
