import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// First-run configuration: asks for the pharmacy identifier and hands it to `saveRequested`.
ApplicationWindow {
    id: root

    property string errorMessage: ""
    signal saveRequested(string pharmacyId)

    title: qsTranslate("WizardWindow", "Configuración de Dosario")
    minimumWidth: 400
    minimumHeight: 300
    width: Math.max(minimumWidth, main.implicitWidth)
    height: Math.max(minimumHeight, main.implicitHeight)

    ColumnLayout {
        id: main
        objectName: "mainLayout"
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Text {
            objectName: "welcomeText"
            Layout.fillWidth: true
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
            Layout.fillWidth: true
            text: qsTranslate("WizardWindow", "Por favor, configure la aplicación para continuar.")
            color: root.palette.windowText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            objectName: "errorRow"
            Layout.fillWidth: true
            active: root.errorMessage !== ""
            visible: active
            sourceComponent: Text {
                objectName: "errorText"
                text: root.errorMessage
                textFormat: Text.PlainText
                color: "#ff0000"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ColumnLayout {
            objectName: "identifierGroup"
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8

            Text {
                objectName: "identifierLabel"
                Layout.fillWidth: true
                text: qsTranslate("WizardWindow", "ID de Farmacia:")
                color: root.palette.windowText
                verticalAlignment: Text.AlignTop
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            TextField {
                id: identifierField
                objectName: "identifierField"
                Layout.fillWidth: true
                placeholderText: "xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
                text: "xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
            }
        }

        RowLayout {
            objectName: "buttonRow"
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8

            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveButton"
                text: qsTranslate("WizardWindow", "Guardar Configuración")
                onClicked: root.saveRequested(identifierField.text)
            }
            Item { Layout.fillWidth: true }
        }

        Item { Layout.fillHeight: true }
    }
}
