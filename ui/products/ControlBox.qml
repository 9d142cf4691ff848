import QtQuick
import Dosario.Core
import Dosario.Widgets

// A 32 px high bordered box of the detail form's controls row ("Intervalo de fechas", "Compara",
// "Añadir", "Editar"): a row of texts and marks as wide as they need, centred, and a
// pointing-hand touch area over the whole box. The box turns light grey while the pointer is
// over its touch area, or over another touch area inside it that sets `alsoHovered`.
Rectangle {
    id: root

    default property alias content: row.data
    property alias spacing: row.spacing
    property alias leftPadding: row.leftPadding
    property alias rightPadding: row.rightPadding
    property alias touchName: touch.objectName
    property bool alsoHovered: false
    readonly property alias hovered: touch.containsMouse
    readonly property BoxLayout row: row

    signal clicked()

    implicitWidth: row.implicitWidth
    implicitHeight: 32
    color: touch.containsMouse || alsoHovered ? Colors.slate100 : Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 6
    BoxLayout.minimumWidth: row.minimumWidth
    BoxLayout.preferredWidth: row.preferredWidth
    BoxLayout.fixedHeight: 32

    // Above the box's own touch area, so that a touch area among the content (the comparison
    // check square) takes the clicks on its own spot; the texts let clicks through.
    BoxLayout {
        id: row
        objectName: "box-row"
        z: 1
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 12
        rightPadding: 12
        alignment: BoxLayout.Center
    }

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
