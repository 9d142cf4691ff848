import QtQuick
import Dosario.Core
import Dosario.Widgets

// The footer's name and role lines: the signed-in user's name over the fixed role line,
// centred together in the 40 px band.
BoxLayout {
    id: root
    objectName: "user-block"

    property string userName: ""

    orientation: Qt.Vertical
    alignment: BoxLayout.Center
    clip: true
    BoxLayout.fixedHeight: 40
    // A long name is cut at the block's edge instead of pushing the arrow out of the footer.
    BoxLayout.minimumWidth: 0

    Text {
        objectName: "name-text"
        text: root.userName === "" ? "Administrador" : root.userName
        textFormat: Text.PlainText
        font.family: "Segoe UI"
        font.pixelSize: 13
        font.weight: 600
        color: Colors.slate800
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        objectName: "role-text"
        text: qsTranslate("Sidebar", "Operador")
        font.family: "Segoe UI"
        font.pixelSize: 11
        color: Colors.slate500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
