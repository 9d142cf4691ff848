import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// First-run configuration: asks for the pharmacy identifier and hands it to `saveRequested`.
ApplicationWindow {
    id: root

    property string errorMessage: ""
    // The event that set errorMessage (NoticeSerial): each refusal is told, even with the text of
    // the last one.
    property int errorSerial: 0
    signal saveRequested(string pharmacyId)

    title: qsTranslate("WizardWindow", "Configuración de Dosario")
    minimumWidth: 400
    minimumHeight: 300
    width: Math.max(minimumWidth, main.implicitWidth)
    height: Math.max(minimumHeight, main.implicitHeight)

    BoxLayout {
        id: main
        objectName: "mainLayout"
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 8
        spacing: 8

        Text {
            objectName: "welcomeText"
            text: qsTranslate("WizardWindow", "Bienvenido a Dosario, parece que es la primera vez que inicia la aplicación")
            font.pixelSize: 20
            color: root.palette.windowText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "instructionText"
            text: qsTranslate("WizardWindow", "Por favor, configure la aplicación para continuar.")
            color: root.palette.windowText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // The error row asks for no width of its own: it wraps within the width the other rows
        // give the window, at word boundaries, and inside a word (a long path) where one word
        // is wider than the row.
        Loader {
            objectName: "errorRow"
            active: root.errorMessage !== ""
            BoxLayout.preferredWidth: 0
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: NoticeText {
                objectName: "errorText"
                failure: true
                text: root.errorMessage
                serial: root.errorSerial
                color: Theme.danger
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            // qmllint enable unqualified
        }

        BoxLayout {
            objectName: "identifierGroup"
            orientation: Qt.Vertical
            padding: 8
            spacing: 8

            Text {
                objectName: "identifierLabel"
                text: qsTranslate("WizardWindow", "ID de Farmacia:")
                color: root.palette.windowText
                verticalAlignment: Text.AlignTop
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            TextField {
                id: identifierField
                objectName: "identifierField"
                placeholderText: "xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
                text: "xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
                // Known by the label above it, as a screen reader finds the field on its own.
                Accessible.name: qsTranslate("WizardWindow", "ID de Farmacia:")
            }
        }

        BoxLayout {
            objectName: "buttonRow"
            orientation: Qt.Horizontal
            alignment: BoxLayout.Center
            padding: 8
            spacing: 8

            Button {
                objectName: "saveButton"
                text: qsTranslate("WizardWindow", "Guardar Configuración")
                onClicked: root.saveRequested(identifierField.text)
            }
        }

        Item { BoxLayout.verticalStretch: 1 }
    }
}
