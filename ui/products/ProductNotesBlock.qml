pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The detail form's "Notas" and "Archivos": each a bold title over a blue "+" line ("Nueva nota",
// "Subir archivo"). The lines are not links yet: they take no clicks and keep the arrow cursor.
BoxLayout {
    objectName: "notes-files-block"
    orientation: Qt.Vertical
    spacing: 12
    BoxLayout.verticalStretch: 0
    BoxLayout.horizontalStretch: 0

    component Group: BoxLayout {
        id: group

        property string title: ""
        property string action: ""

        orientation: Qt.Vertical
        spacing: 4
        BoxLayout.verticalStretch: 0
        BoxLayout.horizontalStretch: 0

        Text {
            objectName: "group-title"
            BoxLayout.verticalStretch: 0
            BoxLayout.horizontalStretch: 0
            text: group.title
            textFormat: Text.PlainText
            color: Colors.slate800
            font.pixelSize: 13
            font.weight: Font.Bold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "group-link"
            orientation: Qt.Horizontal
            spacing: 6
            BoxLayout.verticalStretch: 0
            BoxLayout.horizontalStretch: 0

            Text {
                objectName: "link-sign"
                BoxLayout.horizontalStretch: 0
                BoxLayout.verticalStretch: 0
                text: "+"
                color: Colors.blue500
                font.pixelSize: 13
                font.weight: Font.Bold
                Accessible.role: Accessible.StaticText
                Accessible.name: "+"
            }

            Text {
                objectName: "link-text"
                BoxLayout.horizontalStretch: 0
                BoxLayout.verticalStretch: 0
                text: group.action
                textFormat: Text.PlainText
                color: Colors.blue500
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Group {
        objectName: "notes-group"
        title: qsTranslate("ProductsView", "Notas")
        action: qsTranslate("ProductsView", "Nueva nota")
    }

    Group {
        objectName: "files-group"
        title: qsTranslate("ProductsView", "Archivos")
        action: qsTranslate("ProductsView", "Subir archivo")
    }
}
