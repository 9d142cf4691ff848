import QtQuick

// A warning sign "⚠️" (with its emoji variation selector) that exists only while `shown` is true.
Item {
    id: root

    property bool shown: false
    property real fontSize: 14

    implicitWidth: sign.implicitWidth
    implicitHeight: sign.implicitHeight

    Loader {
        id: sign
        objectName: "warning-sign"
        anchors.centerIn: parent
        active: root.shown
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Text {
            text: AccessibleLabels.warningSign
            font.pixelSize: root.fontSize
            Accessible.role: Accessible.StaticText
            Accessible.name: AccessibleLabels.warningSign
        }
        // qmllint enable unqualified
    }
}
