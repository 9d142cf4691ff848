import QtQuick

// The tick of a checked entry (column chooser rows, menu entries): a "✓" that exists only while
// `checked` is true.
Item {
    id: root

    property bool checked: false
    property real fontSize: 12
    property int fontWeight: 400
    property color color: Colors.slate800

    implicitWidth: mark.implicitWidth
    implicitHeight: mark.implicitHeight

    Loader {
        id: mark
        objectName: "check-mark"
        anchors.centerIn: parent
        active: root.checked
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Text {
            text: AccessibleLabels.checkMark
            font.pixelSize: root.fontSize
            font.weight: root.fontWeight
            color: root.color
            Accessible.role: Accessible.StaticText
            Accessible.name: AccessibleLabels.checkMark
        }
        // qmllint enable unqualified
    }
}
