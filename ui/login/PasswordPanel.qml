import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// Second step of the sign-in screen: the camera block, the chosen account, the error line,
// the password field and the "Volver" and sign-in buttons. It keeps no state: `LoginView`
// binds the values below and hears of every action through the signals.
// Not `pragma ComponentBehavior: Bound` (yet): under it Qt 6.4's Loader cannot create the
// inline components below ("Cannot instantiate bound component outside its creation context").
BoxLayout {
    id: root
    objectName: "password-panel"

    /// The chosen account: the title and the user name of every request.
    property string username: ""
    /// The typed password (the field shows it and reports every edit).
    property string password: ""
    /// A sign-in is running: the field and both buttons are disabled.
    property bool loginInProgress: false
    /// Shown in the error line while not empty.
    property string loginError: ""
    /// The event that set loginError (NoticeSerial): told once, in whichever face shows it first.
    property int loginErrorSerial: 0

    /// The user typed in the field: `password` is its whole text.
    signal passwordEdited(string password)
    /// The sign-in button, or Enter with a password.
    signal loginRequested(string username, string password)
    /// "Volver".
    signal backRequested()

    readonly property bool controlsEnabled: !loginInProgress

    orientation: Qt.Vertical
    spacing: 24
    alignment: BoxLayout.Center

    Loader {
        id: cameraLoader
        objectName: "camera-block-loader"
        active: BiometricState.enabled
        visible: active
        BoxLayout.maximumWidth: 3.4028235e38
        sourceComponent: CameraBlock {
        }
    }

    BoxLayout {
        objectName: "password-row"
        orientation: Qt.Horizontal
        BoxLayout.maximumWidth: 3.4028235e38
        alignment: BoxLayout.Center

        BoxLayout {
            id: column
            objectName: "password-column"
            orientation: Qt.Vertical
            spacing: 12
            alignment: BoxLayout.Center
            BoxLayout.fixedWidth: 300

            Text {
                objectName: "panel-title"
                BoxLayout.minimumWidth: 0
                text: root.username
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.weight: 700
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "panel-instruction"
                BoxLayout.minimumWidth: 0
                text: qsTranslate("LoginView", "Introduzca su contraseña")
                font.pixelSize: 14
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Loader {
                id: errorLoader
                objectName: "panel-error-loader"
                active: root.loginError !== ""
                visible: active
                BoxLayout.minimumWidth: 0
                // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                sourceComponent: NoticeText {
                    objectName: "panel-error"
                    failure: true
                    width: errorLoader.width
                    text: root.loginError
                    serial: root.loginErrorSerial
                    color: Theme.danger
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    wrapMode: Text.NoWrap
                }
                // qmllint enable unqualified
            }

            PasswordField {
                id: passwordField
                objectName: "password-field"
                BoxLayout.fixedHeight: 40
                placeholderText: qsTranslate("LoginView", "Contraseña")
                text: root.password
                enabled: root.controlsEnabled
                onTextEdited: root.passwordEdited(passwordField.text)
                onAccepted: {
                    if (root.password !== "")
                        root.loginRequested(root.username, root.password);
                }
            }

            BoxLayout {
                id: buttonRow
                objectName: "button-row"
                orientation: Qt.Horizontal
                spacing: 8
                alignment: BoxLayout.Stretch
                BoxLayout.fixedHeight: 40

                // The two buttons share the row equally, each within its own minimum width, so
                // the row does not move when the sign-in text changes.
                readonly property real cellWidth: (width - spacing) / 2

                LoginButton {
                    id: backButton
                    objectName: "back-button"
                    BoxLayout.fixedHeight: 40
                    BoxLayout.preferredWidth: buttonRow.cellWidth
                    text: qsTranslate("LoginView", "Volver")
                    enabled: root.controlsEnabled
                    onClicked: root.backRequested()
                }

                LoginButton {
                    id: signInButton
                    objectName: "sign-in-button"
                    BoxLayout.fixedHeight: 40
                    BoxLayout.preferredWidth: buttonRow.cellWidth
                    text: root.loginInProgress ? qsTranslate("LoginView", "Iniciando sesión...") : qsTranslate("LoginView", "Iniciar sesión")
                    enabled: root.controlsEnabled
                    onClicked: root.loginRequested(root.username, root.password)
                }
            }
        }
    }
}
