import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// Live face-check preview above the password field: the latest camera frame in a rounded
// frame, a blue line while the face is not verified, and the status line underneath.
BoxLayout {
    id: root
    objectName: "camera-block"

    readonly property bool verified: BiometricState.verified

    orientation: Qt.Vertical
    spacing: 8
    alignment: BoxLayout.Center

    Rectangle {
        id: frame
        objectName: "camera-frame"
        BoxLayout.fixedWidth: 160
        BoxLayout.fixedHeight: 120
        radius: 8
        color: Colors.slate100
        border.width: 2
        border.color: root.verified ? Theme.success : Theme.border

        Item {
            id: clipArea
            objectName: "camera-clip"
            anchors.fill: parent
            anchors.margins: frame.border.width

            Image {
                id: picture
                objectName: "camera-picture"
                anchors.fill: parent
                source: BiometricState.cameraFrame
                fillMode: Image.PreserveAspectCrop
                cache: false
                visible: false
                Accessible.role: Accessible.Graphic
            }

            RoundedMask {
                objectName: "camera-mask"
                anchors.fill: parent
                source: picture
                cornerRadius: frame.radius - frame.border.width
                visible: picture.status === Image.Ready
            }

            Loader {
                objectName: "scan-line-loader"
                active: !root.verified
                width: parent.width
                height: 2
                sourceComponent: Rectangle {
                    objectName: "scan-line"
                    color: Colors.blue500Half
                }
            }
        }
    }

    NoticeText {
        id: status
        objectName: "camera-status"
        BoxLayout.minimumWidth: 0
        text: BiometricState.statusText
        serial: BiometricState.statusSerial
        font.pixelSize: 12
        color: root.verified ? Theme.successText : Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.NoWrap
    }
}
