import QtQuick
import QtQuick.Controls
import Dosario

// First face of the sign-in screen: title, error line and one tile per staff account.
// When the tiles are wider than the screen, the strip scrolls sideways.
BoxLayout {
    id: root
    objectName: "user-picker"

    /// The `LoginView` whose properties the picker reads and writes.
    // The view's members are not visible through an Item (the view's type would be a cycle).
    // qmllint disable type
    property Item view: null

    readonly property int tileCount: tiles.count

    orientation: Qt.Vertical
    spacing: 24
    alignment: BoxLayout.Center

    function pick(username) {
        if (!view)
            return;
        view.username = username;
        view.selectedUser = username;
        view.userSelected = true;
    }

    Text {
        id: title
        objectName: "picker-title"
        BoxLayout.minimumWidth: 0
        text: qsTranslate("LoginView", "Seleccione su usuario")
        font.pixelSize: 24
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.NoWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Loader {
        id: errorLoader
        objectName: "picker-error-loader"
        active: root.view !== null && root.view.loginError !== ""
        visible: active
        BoxLayout.minimumWidth: 0
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Text {
            objectName: "picker-error"
            width: errorLoader.width
            text: root.view ? root.view.loginError : ""
            textFormat: Text.PlainText
            color: Theme.danger
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // qmllint enable unqualified
    }

    Flickable {
        id: tileRow
        objectName: "tile-row"
        BoxLayout.fixedHeight: root.tileCount > 0 ? 220 : 0
        BoxLayout.minimumWidth: 0
        BoxLayout.preferredWidth: strip.implicitWidth
        contentWidth: strip.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true

        // The scroll bar exists only while the tiles do not fit: when they fit nothing scrolls.
        ScrollBar.horizontal: scrollBarLoader.item as ScrollBar

        Loader {
            id: scrollBarLoader
            objectName: "tile-scroll-bar-loader"
            active: tileRow.contentWidth > tileRow.width
            sourceComponent: ScrollBar {
                objectName: "tile-scroll-bar"
                parent: tileRow
                policy: ScrollBar.AlwaysOn
            }
        }

        BoxLayout {
            id: strip
            objectName: "tile-strip"
            orientation: Qt.Horizontal
            spacing: 16
            alignment: BoxLayout.Center
            // Centred while the tiles fit; from the left edge (scrolling) when they do not.
            x: Math.max(0, (tileRow.width - width) / 2)
            width: implicitWidth
            height: tileRow.height

            Repeater {
                id: tiles
                model: root.view ? root.view.users : null

                // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                delegate: UserAvatar {
                    id: tile
                    required property int index
                    required property var model
                    objectName: "user-tile-" + index
                    BoxLayout.fixedWidth: 160
                    BoxLayout.fixedHeight: 220
                    avatar: model.avatar !== undefined ? model.avatar : ""
                    role: model.role !== undefined ? model.role : ""
                    username: model.username !== undefined ? model.username : ""
                    onClicked: root.pick(tile.username)
                }
                // qmllint enable unqualified
            }
        }
    }
}
