import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The outcome of the last action on the proposal, on one line in a rounded card: green for a
// confirmation, red for an error. The handlers set and clear OrderingState.noticeText.
Item {
    id: root

    // Width of the workspace frame; the banner spans it.
    property real frameWidth: 0

    x: 0
    y: 20
    width: frameWidth
    height: 40

    CardShadow {
        anchors.fill: card
        radius: 12
        blur: 16
        color: Colors.popupShadow
    }

    Rectangle {
        id: card
        objectName: "notice-card"
        width: root.width
        height: 40
        radius: 12
        border.width: 1
        color: OrderingState.noticeIsError ? Colors.red100 : Colors.green100
        border.color: OrderingState.noticeIsError ? Colors.red300 : Colors.green300

        BoxLayout {
            width: card.width
            height: 40
            orientation: Qt.Horizontal
            alignment: BoxLayout.Center
            leftPadding: 20
            rightPadding: 20

            NoticeText {
                objectName: "notice-text"
                failure: OrderingState.noticeIsError
                height: 40
                text: OrderingState.noticeText
                serial: OrderingState.noticeSerial
                font.pixelSize: 13
                font.weight: 600
                color: OrderingState.noticeIsError ? Colors.red800 : Colors.green800
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 40
            }
        }
    }
}
