pragma Singleton
import QtQuick

// Biometric sign-in on the login screen: camera face check and passkey.
QtObject {
    // The biometric sign-in mode is on (the UI sets it, the code clears it).
    property bool active: false
    // Source of the latest camera frame (an image:// URL the code refreshes), "" for none.
    property string cameraFrame: ""
    // The camera block of the password panel is offered.
    property bool enabled: true
    // A biometric sign-in has opened the session.
    property bool verified: false
    property string statusText: qsTranslate("BiometricState", "Iniciando cámara...")
    // The event that set statusText (NoticeSerial), 0 before any.
    property int statusSerial: 0

    // The login view switched the biometric mode (with the picked user, "" for none).
    signal activeStateChanged(bool active, string user)
}
