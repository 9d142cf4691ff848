import QtQuick

// The signed-in workspace: navigation column and content pane. This stand-in carries the members
// the main window binds; the sidebar replaces its body.
Item {
    id: root

    property string userName: "Admin"

    signal logout()
}
