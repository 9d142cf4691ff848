import QtQuick
import Dosario.State
import Dosario.Widgets

// The products screen's one-line notice near the bottom edge, green for an outcome and red for
// an error. It takes no input: pointer events reach what lies beneath.
Item {
    id: root
    objectName: "notice-toast"

    // Size of the products screen.
    property real screenWidth: 0
    property real screenHeight: 0

    readonly property bool error: ProductsState.noticeIsError

    x: (screenWidth - 320) * 0.5
    y: screenHeight - 80
    width: 320
    height: 48

    CardShadow {
        anchors.fill: parent
        radius: 12
        blur: 16
        color: Colors.tooltipShadow
    }

    Rectangle {
        objectName: "notice-box"
        anchors.fill: parent
        radius: 12
        border.width: 1
        border.color: root.error ? Colors.red300 : Colors.green300
        color: root.error ? Colors.red100 : Colors.green100

        NoticeText {
            id: message
            objectName: "notice-message"
            failure: root.error

            readonly property real naturalWidth: Math.ceil(implicitWidth)

            // Centred between the 16 px insets while it fits; a longer line starts at the left
            // inset and runs past the right edge.
            x: naturalWidth < 288 ? 16 + (288 - naturalWidth) / 2 : 16
            width: naturalWidth
            height: 48
            text: ProductsState.noticeText
            serial: ProductsState.noticeSerial
            font.pixelSize: 13
            font.weight: 600
            color: root.error ? Colors.red800 : Colors.green800
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
        }
    }
}
