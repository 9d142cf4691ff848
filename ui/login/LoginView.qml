import QtQuick
import Dosario.Core
import Dosario.State

// The sign-in screen: the user picker until an account is chosen, then the password panel.
// It keeps no state of its own: the main window binds and links every property below.
Item {
    id: root

    /// Rows of `UserRow` (avatar, role, username), one tile each.
    property var users: null
    /// The chosen account name: title of the password panel and user name of every request;
    /// "Volver" empties it.
    property string username: ""
    /// The last picked account name, a second copy that "Volver" keeps.
    property string selectedUser: ""
    /// False shows the user picker, true the password panel.
    property bool userSelected: false
    /// The typed password.
    property string password: ""
    property bool loginInProgress: false
    /// Red error line of the picker and the panel; shown while not empty.
    property string loginError: ""
    /// The event that set loginError (NoticeSerial).
    property int loginErrorSerial: 0

    /// A sign-in request; the main window's handler drops it while one is running.
    signal login(string username, string password)

    // Biometric hook: while this screen exists, biometric sign-in is on exactly while the
    // password panel is shown, and the service hears of every change with the chosen user.
    property bool biometricFlagSeen: false
    function syncBiometric() {
        biometricFlagSeen = userSelected;
        BiometricState.active = userSelected;
        BiometricState.activeStateChanged(userSelected, username);
    }
    Component.onCompleted: syncBiometric()

    // A tile of the picker was clicked: the panel opens for that account.
    function pick(name) {
        username = name;
        selectedUser = name;
        userSelected = true;
    }

    /// Sends the chosen user and the typed password, then forgets the password.
    function requestLogin(name, secret) {
        login(name, secret);
        password = "";
    }

    // "Volver": back to the picker with nothing chosen or typed.
    function goBack() {
        userSelected = false;
        username = "";
        password = "";
    }
    onUserSelectedChanged: {
        if (userSelected !== biometricFlagSeen)
            syncBiometric();
    }

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    BoxLayout {
        id: layout
        objectName: "login-layout"
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 20
        spacing: 0
        alignment: BoxLayout.Center

        Loader {
            objectName: "user-picker-loader"
            active: !root.userSelected
            visible: active
            // Both panels span the view less its padding, whatever their own width limits.
            BoxLayout.maximumWidth: 3.4028235e38
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: UserPicker {
                users: root.users
                loginError: root.loginError
                loginErrorSerial: root.loginErrorSerial
                onUserPicked: username => root.pick(username)
            }
            // qmllint enable unqualified
        }

        Loader {
            objectName: "password-panel-loader"
            active: root.userSelected
            visible: active
            BoxLayout.maximumWidth: 3.4028235e38
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: PasswordPanel {
                username: root.username
                password: root.password
                loginInProgress: root.loginInProgress
                loginError: root.loginError
                loginErrorSerial: root.loginErrorSerial
                onPasswordEdited: password => root.password = password
                onLoginRequested: (username, password) => root.requestLogin(username, password)
                onBackRequested: root.goBack()
            }
            // qmllint enable unqualified
        }
    }
}
