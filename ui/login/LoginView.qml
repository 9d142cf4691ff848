import QtQuick
import Dosario

// The login screen (user picker, then password panel). This stand-in carries the members the
// main window binds and the screen's root layout; the login screen fills in its two panels.
BoxLayout {
    id: root

    orientation: Qt.Vertical
    padding: 20
    spacing: 0
    alignment: BoxLayout.Center

    property UserRowModel users: UserRowModel {}
    property string loginError: ""
    property bool loginInProgress: false
    // The picked user's name (sent as the user name).
    property string username: ""
    // The password panel is shown (true) or the user picker (false).
    property bool userSelected: false
    property string password: ""
    // The last picked user's name; the back action keeps it.
    property string selectedUser: ""

    signal login(string username, string password)
}
