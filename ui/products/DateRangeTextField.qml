import QtQuick
import Dosario.Core
import Dosario.Widgets

// A labelled date field of the period picker: the caption, then a 120 × 28 box with a one-line
// input and, while the input holds text, the clear glyph at its right end. What is typed stays
// exactly as typed: nothing checks or reformats it. The glyph raises `cleared()`.
BoxLayout {
    id: root

    property string caption: ""
    property color boxBorder: Colors.slate200
    // The input's object name ("start-field" or "end-field").
    property string fieldName: ""
    property alias text: input.text
    readonly property TextInput input: input
    readonly property Rectangle box: box

    signal cleared()

    orientation: Qt.Horizontal
    spacing: 8
    alignment: BoxLayout.Center

    Text {
        objectName: root.fieldName + "-caption"
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Colors.slate500
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        id: box
        objectName: root.fieldName + "-box"
        color: Colors.white
        border.width: 1
        border.color: root.boxBorder
        radius: 4
        BoxLayout.fixedWidth: 120
        BoxLayout.fixedHeight: 28

        BoxLayout {
            objectName: root.fieldName + "-row"
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 8
            rightPadding: 4

            TextInput {
                id: input
                objectName: root.fieldName
                clip: true
                font.pixelSize: 12
                color: Colors.slate800
                selectionColor: Theme.selectionBackground
                selectedTextColor: Theme.selectionForeground
                verticalAlignment: TextInput.AlignVCenter
                selectByMouse: true
                BoxLayout.minimumWidth: 0
                BoxLayout.horizontalStretch: 1
                BoxLayout.fixedHeight: 28
                Accessible.role: Accessible.EditableText
                // The caption beside the box names the field.
                Accessible.name: root.caption
            }

            Loader {
                id: clearPlace
                objectName: root.fieldName + "-clear-place"
                active: input.text !== ""
                BoxLayout.fixedWidth: 16
                sourceComponent: DateFieldClearGlyph {}
                onLoaded: {
                    const glyph = clearPlace.item as DateFieldClearGlyph
                    glyph.objectName = root.fieldName + "-clear"
                    glyph.cleared.connect(root.cleared)
                }
            }
        }
    }
}
