pragma Singleton
import QtQuick

// The passkey enrollment dialog.
QtObject {
    // The enrollment dialog is shown.
    property bool active: false
    // A passkey enrollment runs.
    property bool enrolling: false
    property string statusText: qsTranslate("EnrollmentState", "Alinee su rostro con la cámara")
    // The event that set statusText (NoticeSerial), 0 before any.
    property int statusSerial: 0

    // The dialog opened (true) or closed (false).
    signal activeStateChanged(bool active)
    // "Capturar y Enrolar".
    signal enrollRequested()
}
