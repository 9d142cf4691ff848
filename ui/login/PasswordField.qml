import QtQuick
import Dosario.Widgets

// The password field of the sign-in panel drawn with plain items, so that the first screen loads
// no control style: the desktop field's frame (a focus ring while it has focus), the placeholder
// while empty, password echo. Enter reports `accepted`; each edit by the user `textEdited`.
TextInput {
    id: root

    /// Shown in grey while the field is empty; also the accessible name (whatever the field
    /// holds) and, while it shows, the accessible description.
    property string placeholderText: ""

    padding: 4
    verticalAlignment: TextInput.AlignVCenter
    echoMode: TextInput.Password
    selectByMouse: true
    activeFocusOnTab: true
    activeFocusOnPress: true
    clip: true
    color: enabled ? Colors.black : Colors.signInDisabledText
    selectionColor: Colors.signInSelection
    selectedTextColor: Colors.white

    Accessible.role: Accessible.EditableText
    Accessible.description: placeholderText
    Accessible.passwordEdit: echoMode === TextInput.Password
    Accessible.focusable: true

    Rectangle {
        id: frame
        z: -1
        anchors.fill: parent
        radius: 2
        color: root.enabled ? Colors.white : Colors.signInDisabledBase
        border.color: root.activeFocus ? Colors.signInFocusOutline : Colors.signInOutline

        Rectangle {
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 2
            radius: 1.7
            color: Colors.transparent
            border.color: Colors.signInFocusRing
            visible: root.activeFocus
        }

        Rectangle {
            x: 2
            y: 1
            width: parent.width - 4
            height: 1
            color: Colors.signInTopShadow
        }
    }

    Text {
        id: placeholder
        x: root.leftPadding
        y: root.topPadding
        width: root.width - (root.leftPadding + root.rightPadding)
        height: root.height - (root.topPadding + root.bottomPadding)
        text: root.placeholderText
        font: root.font
        color: Colors.backdrop
        verticalAlignment: root.verticalAlignment
        visible: !root.length && !root.preeditText
        elide: Text.ElideRight
    }
}
