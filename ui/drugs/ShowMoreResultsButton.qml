import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// "Mostrar más resultados": ends a result layout while results remain hidden; a click raises
// DrugsState.resultLimit by the layout's step, stopping at the largest 32-bit integer.
Item {
    id: root
    objectName: "show-more"

    // How many more rows a click shows: 100 in the list and panel layouts, 50 in the detailed.
    property int step: 100

    height: 48
    BoxLayout.fixedHeight: 48

    Rectangle {
        objectName: "show-more-button"
        x: (root.width - 220) / 2
        y: 6
        width: 220
        height: 36
        color: touch.containsMouse ? Colors.slate100 : Colors.white
        border.width: 1
        border.color: Colors.brand
        radius: 8

        Text {
            objectName: "show-more-label"
            x: (220 - width) / 2
            y: (36 - height) / 2
            width: implicitWidth
            height: implicitHeight
            text: qsTranslate("DrugsView", "Mostrar más resultados")
            font.pixelSize: 13
            font.weight: 700
            color: Colors.brand
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: touch
            objectName: "show-more-touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: DrugsState.resultLimit = Math.min(2147483647, DrugsState.resultLimit + root.step)
        }
    }
}
