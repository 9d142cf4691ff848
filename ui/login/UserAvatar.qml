pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Dosario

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

                DropShadow {
                    id: glow
                    objectName: "glow"
                    anchors.fill: circle
                    source: circle
                    horizontalOffset: 0
                    verticalOffset: 0
                    radius: avatarArea.containsMouse ? 16 : 6
                    samples: 33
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

                    Rectangle {
                        id: pictureMask
                        anchors.fill: picture
                        radius: width / 2
                        visible: false
                    }

                    OpacityMask {
                        anchors.fill: picture
                        source: picture
                        maskSource: pictureMask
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
