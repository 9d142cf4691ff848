import QtQuick
import Dosario.Core

// A line that tells of a failure or of the outcome of the user's action: a page that could not
// be read, a file saved or not, how many rows a search or a filter found. Shown as plain text;
// a screen reader hears it as a notification when it appears and whenever it says something new
// (NoticeReport), not only when the user goes looking for it, and not again when its screen is
// shown again with nothing new.
//
// `settled` is false while what it tells is still arriving (the rows of a page): changes wait
// and are told once it holds, even unchanged. `failure` marks a failure, told after the other
// notices of the same moment.
Text {
    id: root

    property bool settled: true
    property bool failure: false

    textFormat: Text.PlainText

    // The notification over the text, shown by NoticeReport alone and only to tell it: a screen
    // reader speaks a notification whenever it is reported shown, and Qt reports an item of its
    // own shown with its screen each time that is swapped or torn down. So it is made hidden and
    // shown only with something to tell. Its role is fixed, as a screen reader keeps the role it
    // first read.
    Item {
        id: notification
        objectName: root.objectName !== "" ? root.objectName + "-notification" : ""
        width: root.width
        height: root.height
        visible: false
        Accessible.role: Accessible.Notification
        Accessible.name: root.text

        NoticeReport {
            item: notification
            text: root.text
            settled: root.settled
            failure: root.failure
        }
    }
}
