import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The stock registration screen: a title, the scan field (a scanner types a code and Enter), a
// hint, the status of the last scan or registration, and below them either a lone "Cancelar"
// (nothing listed) or the items panel. Everything
// goes through RegistrationState; the screen keeps only the scan field's text and which row its
// expiry pop-up was opened for.
Rectangle {
    id: root

    // Model index of the row the expiry pop-up was last opened for; -1 for none.
    property int expiryEditRow: -1
    // National code of that row: rows merge on it, so it names the row wherever it has moved
    // by the time a date is accepted.
    property string expiryEditCode: ""

    readonly property int itemCount: RegistrationState.items ? RegistrationState.items.count : 0
    // The items panel and the lone "Cancelar" are each made the first time they are needed and
    // then kept, hidden while the other one shows, so that a list emptied and filled again (a
    // registration, a burst of scans) builds neither, nor the rows' buttons, anew.
    property bool panelMade: itemCount > 0
    property bool emptyActionsMade: itemCount === 0

    onItemCountChanged: {
        if (itemCount > 0)
            panelMade = true
        else
            emptyActionsMade = true
    }

    // The scan field's accept: a non-empty text goes out unchanged, then the field is emptied.
    function submitScan() {
        const code = scanField.text
        if (code === "")
            return
        RegistrationState.barcodeScanned(code)
        scanField.text = ""
    }

    // Opens a new expiry pop-up for a row, closing one that is shown without an answer.
    function openExpiryPopup(index: int, nationalCode: string) {
        root.expiryEditRow = index
        root.expiryEditCode = nationalCode
        if (expiryPopup.opened)
            expiryPopup.close()
        expiryPopup.show()
    }

    function pad2(n: int): string {
        return n < 10 ? "0" + n : String(n)
    }

    // Where the row with `code` is now, or -1 when it is gone.
    function rowOf(code: string): int {
        const items = RegistrationState.items
        for (let i = 0; items && i < items.count; ++i) {
            if (items.get(i).nationalCode === code)
                return i
        }
        return -1
    }

    // The chosen date as YYMMDD into the row the pop-up was opened for, if it is still listed.
    function acceptExpiry(day: int, month: int, year: int) {
        const text = root.pad2(year - 2000) + root.pad2(month) + root.pad2(day)
        const row = root.rowOf(root.expiryEditCode)
        if (row >= 0)
            RegistrationState.setItemExpiry(row, text)
        root.expiryEditRow = -1
        root.expiryEditCode = ""
    }

    function cancelExpiry() {
        root.expiryEditRow = -1
        root.expiryEditCode = ""
    }

    objectName: "registration-surface"
    color: Colors.surface

    BoxLayout {
        objectName: "registration-layout"
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 20
        spacing: 15

        Text {
            objectName: "registration-title"
            text: qsTranslate("RegistrationView", "Panel de Registro de Inventario")
            font.pixelSize: 18
            font.weight: 700
            color: Colors.emeraldFlat
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            BoxLayout.minimumWidth: 0
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "scan-row"
            orientation: Qt.Horizontal
            alignment: BoxLayout.Center

            TextField {
                id: scanField
                objectName: "scan-field"
                placeholderText: qsTranslate("RegistrationView",
                                             "Escanee o ingrese el código de producto...")
                BoxLayout.fixedHeight: 36
                BoxLayout.maximumWidth: 600
                BoxLayout.minimumWidth: 160
                BoxLayout.horizontalStretch: 1
                Accessible.role: Accessible.EditableText
                onAccepted: root.submitScan()
            }
        }

        Text {
            objectName: "scan-hint"
            text: qsTranslate("RegistrationView", "Escanee productos para añadir al registro.")
            font.pixelSize: 14
            font.italic: true
            color: Colors.grey53
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            BoxLayout.minimumWidth: 0
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // What the last scan or registration came to, in one line: red when it failed.
        NoticeText {
            objectName: "status-text"
            failure: RegistrationState.statusIsError
            text: RegistrationState.statusText
            serial: RegistrationState.statusSerial
            font.pixelSize: 13
            color: RegistrationState.statusIsError ? Theme.dangerText : Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
            BoxLayout.minimumWidth: 0
        }

        // The blocks read this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        Loader {
            objectName: "empty-actions-host"
            active: root.emptyActionsMade
            visible: root.itemCount === 0
            sourceComponent: BoxLayout {
                objectName: "empty-actions"
                orientation: Qt.Horizontal
                alignment: BoxLayout.Center

                Button {
                    objectName: "empty-cancel-button"
                    text: qsTranslate("RegistrationView", "Cancelar")
                    BoxLayout.fixedHeight: 40
                    BoxLayout.maximumWidth: 200
                    BoxLayout.minimumWidth: 32
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: RegistrationState.clearRequested()
                }
            }
        }

        Loader {
            objectName: "items-panel-host"
            active: root.panelMade
            visible: root.itemCount > 0
            BoxLayout.verticalStretch: 1
            sourceComponent: RegistrationItemsPanel {
                onExpiryRequested: (index, nationalCode) => root.openExpiryPopup(index,
                                                                                 nationalCode)
            }
        }
        // qmllint enable unqualified
    }

    // Years 2000 to 2069 only: there the two-digit year the registration reads back is the year
    // shown.
    DatePickerPopup {
        id: expiryPopup
        objectName: "expiry-popup"
        opener: null
        title: qsTranslate("RegistrationView", "Fecha de Caducidad")
        fromYear: 2000
        toYear: 2069
        onAccepted: (day, month, year) => root.acceptExpiry(day, month, year)
        onCanceled: root.cancelExpiry()
    }
}
