pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The biometric enrollment card: live camera preview with a round face guide, a status line,
// and the "Cancelar" and "Capturar y Enrolar" buttons. It only shows and forwards.
Rectangle {
    id: root
    objectName: "card"
    Accessible.role: Accessible.Dialog
    Accessible.name: titleText.text

    /// An enrollment is running: the enroll button is pale, reads "Enrolando..." and takes no clicks.
    property bool enrolling: false
    property string statusText: "Alinee su rostro con la cámara"
    /// The event that set statusText (NoticeSerial), 0 for none.
    property int statusSerial: 0

    signal enrollClicked
    signal cancelClicked

    readonly property real contentWidth: width - 24 - 24

    color: Colors.white
    border.width: 1
    border.color: Theme.border
    radius: 8
    implicitWidth: cardLayout.implicitWidth
    implicitHeight: cardLayout.implicitHeight

    BoxLayout {
        id: cardLayout
        objectName: "card-layout"
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 24
        spacing: 16
        alignment: BoxLayout.Stretch

        Text {
            id: titleText
            objectName: "title-text"
            BoxLayout.minimumWidth: 0
            text: qsTranslate("EnrollmentView", "Registro Biométrico")
            font.pixelSize: 20
            font.weight: 700
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Rectangle {
            id: previewFrame
            objectName: "preview-frame"
            BoxLayout.fixedHeight: 320
            BoxLayout.minimumWidth: 0
            radius: 8
            color: Colors.black

            Item {
                id: previewClip
                objectName: "preview-clip"
                anchors.fill: parent

                Image {
                    id: cameraPreview
                    objectName: "camera-preview"
                    anchors.fill: parent
                    source: BiometricState.cameraFrame
                    fillMode: Image.PreserveAspectFit
                    cache: false
                    visible: false
                    Accessible.role: Accessible.Graphic
                }

                RoundedMask {
                    objectName: "preview-mask"
                    anchors.fill: parent
                    source: cameraPreview
                    cornerRadius: previewFrame.radius
                    visible: cameraPreview.status === Image.Ready
                }

                Item {
                    objectName: "guide-layer"
                    x: (root.contentWidth - 200) / 2
                    y: 60
                    width: 200
                    height: 200
                    opacity: 0.5

                    Rectangle {
                        objectName: "face-guide"
                        anchors.fill: parent
                        color: Colors.transparent
                        border.width: 2
                        border.color: Colors.blue500
                        radius: 100
                    }
                }
            }
        }

        NoticeText {
            id: statusLine
            objectName: "status-text"
            BoxLayout.minimumWidth: 0
            text: root.statusText
            serial: root.statusSerial
            // What an enrollment ends with is told, not each step on the way.
            settled: !root.enrolling
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
        }

        BoxLayout {
            id: buttonRow
            objectName: "button-row"
            orientation: Qt.Horizontal
            spacing: 16
            alignment: BoxLayout.Center
            BoxLayout.fixedHeight: 44

            Rectangle {
                id: cancelButton
                objectName: "cancel-button"
                BoxLayout.fixedWidth: 160
                BoxLayout.fixedHeight: 44
                radius: 8
                color: cancelTouch.containsMouse ? Colors.slate100 : Colors.white
                border.width: 1
                border.color: Theme.border

                Text {
                    objectName: "cancel-label"
                    anchors.centerIn: parent
                    text: qsTranslate("EnrollmentView", "Cancelar")
                    font.pixelSize: 14
                    font.weight: 600
                    color: Theme.textPrimary
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                MouseArea {
                    id: cancelTouch
                    objectName: "cancel-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.cancelClicked()
                }
            }

            Item {
                id: enrollLayer
                objectName: "enroll-layer"
                BoxLayout.fixedWidth: 200
                BoxLayout.fixedHeight: 44
                opacity: root.enrolling ? 0.8 : 1.0

                Rectangle {
                    objectName: "enroll-button"
                    anchors.fill: parent
                    radius: 8
                    color: root.enrolling ? Colors.orange300 : (enrollTouch.containsMouse ? Colors.orange600 : Colors.orange500)

                    Text {
                        objectName: "enroll-label"
                        anchors.centerIn: parent
                        text: root.enrolling ? qsTranslate("EnrollmentView", "Enrolando...") : qsTranslate("EnrollmentView", "Capturar y Enrolar")
                        font.pixelSize: 14
                        font.weight: 700
                        color: Colors.white
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    MouseArea {
                        id: enrollTouch
                        objectName: "enroll-touch"
                        anchors.fill: parent
                        enabled: !root.enrolling
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.enrollClicked()
                    }
                }
            }
        }
    }
}
