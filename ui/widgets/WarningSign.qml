import QtQuick
import Dosario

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
        sourceComponent: Text {
            text: AccessibleLabels.warningSign
            font.pixelSize: root.fontSize
            Accessible.role: Accessible.StaticText
            Accessible.name: AccessibleLabels.warningSign
        }
    }
}
