import QtQuick
import QtQuick.Window

// The main window. The screens fill it as they land; this root keeps the window's own settings.
Window {
    id: root

    signal exitRequested()

    title: qsTranslate("AppWindow", "..:: Dosario APP ::..")
    color: "#fafafa"
    minimumWidth: 640
    minimumHeight: 480
    width: 1280
    height: 800
}
