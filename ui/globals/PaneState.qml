pragma Singleton
import QtQuick
import Dosario.Core

// The content area's two panes: open pages (tabs) and the page shown on each side.
QtObject {
    property bool split: false
    property string leftPage: "Dashboard"
    property StringListModel leftPages: StringListModel {}
    property string rightPage: ""
    property StringListModel rightPages: StringListModel {}
    // The side and page that the close-tab confirmation is about.
    property string activeSide: ""
    property string activePage: ""
    // The close-tab confirmation is shown.
    property bool closeConfirmOpen: false

    // "left" or any other side (the right pane) and a page key.
    signal openPage(string side, string page)
    signal closePage(string side, string page)
}
