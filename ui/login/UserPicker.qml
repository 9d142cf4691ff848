import QtQuick
import Dosario.Core
import Dosario.Widgets

// First face of the sign-in screen: title, error line and one tile per staff account.
// When the tiles are wider than the screen, the strip scrolls sideways (pointer, wheel, the
// arrow, Home, End and page keys, and the scroll bar's accessible value). It keeps no state:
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
    /// The event that set loginError (NoticeSerial): told once, in whichever face shows it first.
    property int loginErrorSerial: 0

    /// A tile was clicked: `username` is its account's name at the time of the click.
    signal userPicked(string username)

    readonly property int tileCount: tileRow.count
    /// The width of all tiles side by side: 160 px each, 16 px apart.
    readonly property real stripWidth: tileCount > 0 ? tileCount * 176 - 16 : 0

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
        sourceComponent: NoticeText {
            objectName: "picker-error"
            failure: true
            width: errorLoader.width
            text: root.loginError
            serial: root.loginErrorSerial
            color: Theme.danger
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            wrapMode: Text.NoWrap
        }
        // qmllint enable unqualified
    }

    // The tiles' row spans the picker; the list inside it is as wide as its tiles where they
    // fit (centred) and the row's width where they do not (scrolling sideways). The list makes
    // only the tiles in view, whatever the number of accounts.
    Item {
        id: tileBox
        objectName: "tile-box"
        BoxLayout.fixedHeight: root.tileCount > 0 ? 220 : 0
        BoxLayout.minimumWidth: 0
        BoxLayout.preferredWidth: root.stripWidth

        ListView {
            id: tileRow
            objectName: "tile-row"

            // How far one arrow key moves the strip: one tile and its gap.
            readonly property real step: 176

            // Moves the strip sideways by `delta`, within its ends.
            function scrollBy(delta) {
                const room = Math.max(0, contentWidth - width);
                const next = Math.max(0, Math.min(room, contentX - originX + delta));
                contentX = originX + next;
            }

            x: Math.max(0, (tileBox.width - width) / 2)
            width: Math.min(tileBox.width, root.stripWidth)
            height: tileBox.height
            orientation: ListView.Horizontal
            spacing: 16
            model: root.users
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            // Tiles that fit are all shown, their glow too; a strip that scrolls ends at its edges.
            clip: interactive
            // The keys move the strip, not a current tile: the tiles are picked with the pointer.
            keyNavigationEnabled: false
            activeFocusOnTab: interactive
            Keys.onLeftPressed: scrollBy(-step)
            Keys.onRightPressed: scrollBy(step)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Home)
                    scrollBy(-contentWidth);
                else if (event.key === Qt.Key_End)
                    scrollBy(contentWidth);
                else if (event.key === Qt.Key_PageUp)
                    scrollBy(-width);
                else if (event.key === Qt.Key_PageDown)
                    scrollBy(width);
                else
                    return;
                event.accepted = true;
            }
            // The strip scrolls only sideways, so the plain wheel moves it sideways too.
            WheelHandler {
                objectName: "tile-wheel"
                enabled: tileRow.interactive
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: event => {
                    const d = event.angleDelta;
                    const notches = (Math.abs(d.x) > Math.abs(d.y) ? d.x : d.y) / 120;
                    tileRow.scrollBy(-notches * tileRow.step);
                }
            }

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
                width: 160
                height: 220
                onClicked: root.userPicked(tile.username)
                HiddenWhilePooled {
                    row: tile
                }
            }
            // qmllint enable unqualified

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
        }
    }
}
