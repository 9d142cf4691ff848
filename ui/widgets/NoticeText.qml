import QtQuick
import Dosario.Core

// A line that tells of a failure or of the outcome of the user's action: a page that could not
// be read, a file saved or not, how many rows a search or a filter found. Shown as plain text;
// a screen reader hears it as a notification once for each event that gives it its text
// (NoticeReport), not only when the user goes looking for it, and not again when its screen is
// shown again or made anew with nothing new.
//
// `serial` names that event: its producer takes a new one (NoticeSerial.next(), or
// next_notice_serial in the code) for each failure or outcome, so that one told is not told
// again wherever it is shown, and a new one is told even with the text of the last. Without a
// serial, each change of the text is an event, and so is the user's arrival on its screen
// (NoticeVisit, called by the host that brings the screen). `settled` is false while what it
// tells is still arriving (the rows of a page) or its action still running: changes wait and are
// told once it holds (without a serial, even unchanged). `failure` marks a failure, told after
// the other notices of the same moment.
Text {
    id: root

    property bool settled: true
    property bool failure: false
    property int serial: 0

    textFormat: Text.PlainText

    // What it says, for a screen reader that reads the screen, while the notification is not
    // shown (a notice made with its screen or shown again, with nothing new to tell): a plain
    // text, which a screen reader does not speak as it appears or goes. So the notice is read
    // once, as a text or as the notification that told it.
    Item {
        objectName: root.objectName !== "" ? root.objectName + "-label" : ""
        width: root.width
        height: root.height
        visible: root.text !== "" && !notification.visible
        Accessible.role: Accessible.StaticText
        Accessible.name: root.text
    }

    // The notification over the text, shown by NoticeReport alone and only to tell it: a screen
    // reader speaks a notification whenever it is reported shown, and Qt reports an item of its
    // own shown with its screen each time that is swapped or torn down. So it is made hidden and
    // shown only with something to tell. Its role is fixed, as a screen reader keeps the role it
    // first read; its name is the report's, which keeps what it told once the text empties, as a
    // screen reader may ask for it only then.
    Item {
        id: notification
        objectName: root.objectName !== "" ? root.objectName + "-notification" : ""
        width: root.width
        height: root.height
        visible: false
        Accessible.role: Accessible.Notification
        Accessible.name: report.name

        NoticeReport {
            id: report
            objectName: root.objectName !== "" ? root.objectName + "-report" : ""
            item: notification
            text: root.text
            settled: root.settled
            failure: root.failure
            serial: root.serial
        }
    }
}
