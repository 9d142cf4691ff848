import QtQuick
import Dosario.Core
import Dosario.Widgets

// The toolbar over the proposal table, packed against its right edge: the search button (while
// the search is closed) or the search box (while it is open), the download button and the column
// chooser button. The buttons only report their clicks; the workspace keeps the flags they toggle.
BoxLayout {
    id: root

    property bool workspaceSearchOpen: false
    property real hostWidth: 0

    signal searchClicked()
    signal searchCloseRequested()
    signal downloadClicked()
    signal columnChooserClicked()

    orientation: Qt.Horizontal
    alignment: BoxLayout.End
    spacing: 12
    bottomPadding: 8

    Loader {
        objectName: "search-box-loader"
        active: root.workspaceSearchOpen
        visible: active
        BoxLayout.fixedWidth: 24 + 8 + Math.max((Rounding.round(root.hostWidth * 97 / 100) - 48) / 2, 350)
        BoxLayout.fixedHeight: 24
        // qmllint disable unqualified
        sourceComponent: SearchBox {
            objectName: "search-box"
            hostWidth: root.hostWidth
            onCloseRequested: root.searchCloseRequested()
        }
        // qmllint enable unqualified
    }

    Loader {
        objectName: "search-button"
        active: !root.workspaceSearchOpen
        visible: active
        BoxLayout.fixedWidth: 28
        BoxLayout.fixedHeight: 28
        // qmllint disable unqualified
        sourceComponent: Rectangle {
            width: 28
            height: 28
            radius: 8
            color: searchTouch.containsMouse ? Colors.slate100 : Colors.transparent

            Image {
                objectName: "search-icon"
                x: 5
                y: 5
                width: 18
                height: 18
                sourceSize.width: 18
                sourceSize.height: 18
                source: "../assets/icons/magnifier.svg"
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTranslate("MainView", "Buscar")
            }

            MouseArea {
                id: searchTouch
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.searchClicked()
            }
        }
        // qmllint enable unqualified
    }

    Rectangle {
        objectName: "download-button"
        width: 28
        height: 28
        radius: 8
        color: downloadTouch.containsMouse ? Colors.slate100 : Colors.transparent
        BoxLayout.fixedWidth: 28
        BoxLayout.fixedHeight: 28

        Image {
            objectName: "download-icon"
            x: 5
            y: 5
            width: 18
            height: 18
            sourceSize.width: 18
            sourceSize.height: 18
            source: "../assets/icons/proposal-download.svg"
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTranslate("MainView", "Descargar")
        }

        MouseArea {
            id: downloadTouch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.downloadClicked()
        }
    }

    Rectangle {
        objectName: "column-chooser-button"
        width: 32
        height: 32
        radius: 16
        color: chooserTouch.containsMouse ? Colors.slate200 : Colors.slate100
        BoxLayout.fixedWidth: 32
        BoxLayout.fixedHeight: 32

        Image {
            objectName: "column-chooser-icon"
            x: 7
            y: 7
            width: 18
            height: 18
            sourceSize.width: 18
            sourceSize.height: 18
            source: "../assets/icons/column-list.svg"
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTranslate("MainView", "Columnas")
        }

        MouseArea {
            id: chooserTouch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.columnChooserClicked()
        }
    }
}
