import QtQuick

// Dashed lines on the edges of a table cell that mark its column: left and right, and with
// `withTop` the top edge as well. The lines exist only while `shown` is true.
Item {
    id: root

    property bool shown: false
    property bool withTop: false

    Loader {
        objectName: "outline-lines"
        active: root.shown
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Item {
            width: root.width
            height: root.height
            clip: false

            Image {
                objectName: "left-line"
                width: 1
                height: root.height
                sourceSize: Qt.size(1, Math.max(1, root.height))
                source: "../assets/dashed-line-vertical.svg"
                layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                layer.effect: ColorTint { color: Colors.slate300 }
                Accessible.role: Accessible.Graphic
            }

            Image {
                objectName: "right-line"
                x: root.width - 1
                width: 1
                height: root.height
                sourceSize: Qt.size(1, Math.max(1, root.height))
                source: "../assets/dashed-line-vertical.svg"
                layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                layer.effect: ColorTint { color: Colors.slate300 }
                Accessible.role: Accessible.Graphic
            }

            Loader {
                objectName: "top-line"
                active: root.withTop
                // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                sourceComponent: Image {
                    width: root.width
                    height: 1
                    sourceSize: Qt.size(Math.max(1, root.width), 1)
                    source: "../assets/dashed-line-horizontal.svg"
                    layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                    layer.effect: ColorTint { color: Colors.slate300 }
                    Accessible.role: Accessible.Graphic
                }
        // qmllint enable unqualified
                // qmllint enable unqualified
            }
        }
    }
}
