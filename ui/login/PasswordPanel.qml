import QtQuick
import QtQuick.Controls
import Dosario

// Second step of the sign-in screen: the camera block, the chosen account, the error line,
// the password field and the "Volver" and sign-in buttons. State lives in `LoginView`.
BoxLayout {
    id: root
    objectName: "password-panel"

    /// The `LoginView` whose properties the panel reads and writes.
    // The view's members are not visible through an Item (the view's type would be a cycle).
    // qmllint disable type
    property Item view: null

    readonly property bool busy: view !== null && view.loginInProgress
    readonly property bool controlsEnabled: !busy

    orientation: Qt.Vertical
    spacing: 24
    alignment: BoxLayout.Center

    /// Sends the chosen user and the typed password, then forgets the password.
    function requestLogin() {
        if (!view)
            return;
        const user = view.username;
        const secret = view.password;
        view.login(user, secret);
        if (view)
            view.password = "";
    }

    function goBack() {
        if (!view)
            return;
        view.userSelected = false;
        view.username = "";
        view.password = "";
    }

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
                text: root.view ? root.view.username : ""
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
                active: root.view !== null && root.view.loginError !== ""
                visible: active
                BoxLayout.minimumWidth: 0
                // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                sourceComponent: Text {
                    objectName: "panel-error"
                    width: errorLoader.width
                    text: root.view ? root.view.loginError : ""
                    textFormat: Text.PlainText
                    color: Theme.danger
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    wrapMode: Text.NoWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                // qmllint enable unqualified
            }

            TextField {
                id: passwordField
                objectName: "password-field"
                BoxLayout.fixedHeight: 40
                echoMode: TextInput.Password
                placeholderText: qsTranslate("LoginView", "Contraseña")
                text: root.view ? root.view.password : ""
                enabled: root.controlsEnabled
                onTextEdited: {
                    if (root.view)
                        root.view.password = text;
                }
                onAccepted: {
                    if (!root.view || root.view.password === "")
                        return;
                    root.requestLogin();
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

                Button {
                    id: backButton
                    objectName: "back-button"
                    BoxLayout.fixedHeight: 40
                    BoxLayout.preferredWidth: buttonRow.cellWidth
                    text: qsTranslate("LoginView", "Volver")
                    enabled: root.controlsEnabled
                    onClicked: root.goBack()
                    Accessible.name: backButton.text
                }

                Button {
                    id: signInButton
                    objectName: "sign-in-button"
                    BoxLayout.fixedHeight: 40
                    BoxLayout.preferredWidth: buttonRow.cellWidth
                    text: root.busy ? qsTranslate("LoginView", "Iniciando sesión...") : qsTranslate("LoginView", "Iniciar sesión")
                    enabled: root.controlsEnabled
                    onClicked: root.requestLogin()
                    Accessible.name: signInButton.text
                }
            }
        }
    }
}
