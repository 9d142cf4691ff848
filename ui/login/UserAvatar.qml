pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The tile of one staff account in the user picker: round picture in a ring of the role's
// colour with a soft glow, the display name and the role label. A click on the picture picks it.
Item {
    id: root

    /// Picture shown inside the circle; empty shows a plain disc in the role colour.
    property var avatar: ""
    /// Role key: "admin", "pharmacist", "clerk" or any other text (shown as it is).
    property string role: ""
    /// Account name; a few sample accounts are shown with their person's full name.
    property string username: ""

    signal clicked

    // Sample accounts of the demo pharmacy; the code side has a portrait for each of them.
    readonly property var displayNames: ({
            "lucia": "Lucía Ferrer",
            "tomas": "Tomás Iglesias",
            "ines": "Inés Navarro",
            "joaquin": "Joaquín Rubio",
            "test": "Administrador"
        })

    function displayName(name) {
        return Object.keys(displayNames).indexOf(name) >= 0 ? displayNames[name] : name;
    }

    function roleLabel(key) {
        if (key === "admin")
            return qsTranslate("UserAvatar", "Administrador");
        if (key === "pharmacist")
            return qsTranslate("UserAvatar", "Farmacéutico");
        if (key === "clerk")
            return qsTranslate("UserAvatar", "Auxiliar");
        return key;
    }

    function roleColor(key) {
        if (key === "admin")
            return Colors.blue500;
        if (key === "pharmacist")
            return Colors.violet500;
        return Colors.green500;
    }

    readonly property color ringColor: roleColor(role)

    // The glow's Gaussian deviation in pixels for a blur radius: 33 samples spread over the
    // radius, each a deviation of (radius + 1) / 3.3333 samples wide.
    function glowDeviation(radius) {
        return (radius + 1) / 3.3333 * radius / 16;
    }

    implicitWidth: 160
    implicitHeight: 220

    BoxLayout {
        id: tileLayout
        objectName: "tile-layout"
        anchors.fill: parent
        orientation: Qt.Vertical
        spacing: 12
        alignment: BoxLayout.Center

        MouseArea {
            id: avatarArea
            objectName: "avatar-area"
            BoxLayout.fixedWidth: 140
            BoxLayout.fixedHeight: 140
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.clicked()

            Item {
                id: pressFade
                objectName: "press-fade"
                anchors.fill: parent
                opacity: avatarArea.pressed ? 0.8 : 1.0
                Behavior on opacity  {
                    NumberAnimation {
                        duration: 100
                        easing.type: Easing.Linear
                    }
                }

                // The ring's soft glow: the circle's silhouette, blurred, at 40 % of the role colour.
                SoftShadow {
                    id: glow
                    objectName: "glow"
                    /// Blur radius in pixels: wider while the pointer is over the picture.
                    property real radius: avatarArea.containsMouse ? 16 : 6
                    x: -margin
                    y: -margin
                    width: circle.width + 2 * margin
                    height: circle.height + 2 * margin
                    margin: 24
                    cornerRadius: circle.radius
                    deviation: root.glowDeviation(radius)
                    color: Qt.rgba(root.ringColor.r, root.ringColor.g, root.ringColor.b, 0.4)
                    Behavior on radius  {
                        NumberAnimation {
                            duration: 200
                            easing.type: Easing.Linear
                        }
                    }
                }

                Rectangle {
                    id: circle
                    objectName: "circle"
                    width: 140
                    height: 140
                    radius: 70
                    color: root.ringColor
                    border.color: root.ringColor
                    border.width: avatarArea.containsMouse ? 4 : 2
                    Behavior on border.width  {
                        NumberAnimation {
                            duration: 150
                            easing.type: Easing.Linear
                        }
                    }

                    Image {
                        id: picture
                        objectName: "picture"
                        anchors.fill: parent
                        anchors.margins: circle.border.width
                        source: root.avatar ? root.avatar : ""
                        fillMode: Image.PreserveAspectCrop
                        smooth: true
                        visible: false
                        Accessible.role: Accessible.Graphic
                    }

                    RoundedMask {
                        objectName: "picture-mask"
                        anchors.fill: picture
                        source: picture
                        cornerRadius: width / 2
                        visible: picture.status === Image.Ready
                    }
                }
            }
        }

        BoxLayout {
            id: textColumn
            objectName: "text-column"
            orientation: Qt.Vertical
            spacing: 4
            alignment: BoxLayout.Center

            Text {
                id: nameLine
                objectName: "name-line"
                BoxLayout.minimumWidth: 0
                text: root.displayName(root.username)
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: 600
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                id: roleLine
                objectName: "role-line"
                BoxLayout.minimumWidth: 0
                text: root.roleLabel(root.role)
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
