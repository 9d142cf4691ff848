import QtQuick
import Dosario.Widgets

// The under-construction notice: a heading with the construction sign and the screen's name,
// and a fixed message underneath, centred together in the view.
Rectangle {
    id: root

    property string title: ""

    implicitWidth: Math.max(heading.implicitWidth, message.implicitWidth)
    implicitHeight: heading.implicitHeight + 16 + message.implicitHeight
    color: Colors.surface

    Text {
        id: heading
        objectName: "placeholder-heading"
        width: root.width
        height: implicitHeight
        y: (root.height - root.implicitHeight) / 2
        text: "🚧 " + root.title
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font.pixelSize: 28
        font.weight: 700
        color: Colors.slate800
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        id: message
        objectName: "placeholder-message"
        width: root.width
        height: implicitHeight
        y: heading.y + heading.height + 16
        text: qsTranslate("PlaceholderView", "Esta pantalla está en construcción.")
        wrapMode: Text.NoWrap
        font.pixelSize: 16
        color: Colors.slate500
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
