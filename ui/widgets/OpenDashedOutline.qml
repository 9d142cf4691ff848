import QtQuick

// An open dashed outline in slate 400: left, right and top edges of `boxWidth` × `boxHeight`,
// 2 px wide, no bottom edge. The lines exist only while `shown` is true.
Item {
    id: root

    property bool shown: false
    property real boxWidth: width
    property real boxHeight: height

    component Strip: Image {
        fillMode: Image.Stretch
        sourceSize.width: Math.max(1, width)
        sourceSize.height: Math.max(1, height)
        layer.enabled: Effects.shadersRun(GraphicsInfo.api)
        layer.effect: ColorTint { color: Colors.slate400 }
        Accessible.role: Accessible.Graphic
    }

    Loader {
        objectName: "outline-lines"
        active: root.shown
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Item {
            width: root.boxWidth
            height: root.boxHeight

            Strip {
                objectName: "left-edge"
                width: 2
                height: root.boxHeight
                source: "../assets/dashed-line-vertical.svg"
            }
            Strip {
                objectName: "right-edge"
                x: root.boxWidth - 2
                width: 2
                height: root.boxHeight
                source: "../assets/dashed-line-vertical.svg"
            }
            Strip {
                objectName: "top-edge"
                width: root.boxWidth
                height: 2
                source: "../assets/dashed-line-horizontal.svg"
            }
        }
        // qmllint enable unqualified
    }
}
