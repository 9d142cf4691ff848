import QtQuick
import Dosario.Core
import Dosario.Widgets

// First face of the sign-in screen: title, error line and one tile per staff account.
// When the tiles are wider than the screen, the strip scrolls sideways. It keeps no state:
// a click on a tile is reported upwards with the account's name.
// Not `pragma ComponentBehavior: Bound` (yet): under it Qt 6.4's Loader cannot create the
// inline components below ("Cannot instantiate bound component outside its creation context").
BoxLayout {
    id: root
    objectName: "user-picker"

    /// Rows of `UserRow` (avatar, role, username), one tile each.
    property var users: null
    /// Shown in the error line while not empty.
    property string loginError: ""

    /// A tile was clicked: `username` is its account's name at the time of the click.
    signal userPicked(string username)

    readonly property int tileCount: tiles.count

    orientation: Qt.Vertical
    spacing: 24
    alignment: BoxLayout.Center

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
        active: root.loginError !== ""
        visible: active
        BoxLayout.minimumWidth: 0
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Text {
            objectName: "picker-error"
            width: errorLoader.width
            text: root.loginError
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
        Loader {
            id: scrollBarLoader
            objectName: "tile-scroll-bar-loader"
            active: tileRow.contentWidth > tileRow.width
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: TileScrollBar {
                objectName: "tile-scroll-bar"
                parent: tileRow
                flickable: tileRow
            }
            // qmllint enable unqualified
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
                model: root.users

                // The tile's inputs are the row's roles of the same names.
                // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                delegate: UserAvatar {
                    id: tile
                    required property int index
                    required avatar
                    required role
                    required username
                    objectName: "user-tile-" + tile.index
                    BoxLayout.fixedWidth: 160
                    BoxLayout.fixedHeight: 220
                    onClicked: root.userPicked(tile.username)
                }
                // qmllint enable unqualified
            }
        }
    }
}
