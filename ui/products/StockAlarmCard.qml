import QtQuick
import Dosario.Core
import Dosario.Widgets

// The "Alarma de stock" card: under its title a dark button "Asignar alarma de stock", which
// lights up under the pointer and does nothing when clicked.
StockInfoCard {
    id: root

    cardTitle: qsTranslate("ProductsView", "Alarma de stock")
    icon: StockCardIcons.bellIcon
    badgeBackground: Colors.amber100
    iconColor: Colors.amber500
    figure: Rectangle {
        objectName: "action-button"
        readonly property real labelWidth: Math.ceil(alarmLabel.implicitWidth)

        BoxLayout.minimumWidth: labelWidth + 16
        BoxLayout.preferredWidth: labelWidth + 16
        BoxLayout.fixedHeight: 24
        BoxLayout.verticalStretch: 0
        implicitWidth: labelWidth + 16
        implicitHeight: 24
        radius: 4
        color: alarmTouch.containsMouse ? Colors.brandHover : Colors.brand

        Text {
            id: alarmLabel
            objectName: "action-label"
            x: 8
            width: parent.width - 16
            height: 24
            text: qsTranslate("ProductsView", "Asignar alarma de stock")
            textFormat: Text.PlainText
            color: Colors.white
            font.pixelSize: 11
            font.weight: Font.DemiBold
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: alarmTouch
            objectName: "action-touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
        }
    }
}
