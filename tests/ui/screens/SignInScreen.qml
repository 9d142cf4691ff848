import QtQuick
import Dosario.Login

// The sign-in screen for screenshots (1280 × 800): four accounts (one with a picture) in the
// picker; with `panel` the password panel of "lucia", `typed` characters in its field, `busy`
// while a sign-in runs and `error` as its error line.
LoginView {
    id: view

    property bool panel: false
    property int typed: 0
    property bool busy: false
    property string error: ""
    property int accounts: 4

    width: 1280
    height: 800
    loginInProgress: busy
    loginError: error
    userSelected: panel
    username: panel ? "lucia" : ""
    selectedUser: panel ? "lucia" : ""
    password: "s3cret!".slice(0, typed)

    ListModel {
        id: rows
    }

    onAccountsChanged: fill()
    Component.onCompleted: fill()

    function fill() {
        rows.clear();
        const sample = [["qrc:/qt/qml/Dosario/assets/logo.png", "admin", "test"],
                        ["", "pharmacist", "lucia"], ["", "clerk", "tomas"], ["", "other", "ines"]];
        for (let i = 0; i < accounts; ++i) {
            const s = sample[i % sample.length];
            rows.append({ avatar: s[0], role: s[1], username: i < sample.length ? s[2] : s[2] + i });
        }
        users = rows;
    }
}
