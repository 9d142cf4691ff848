import QtQuick
import Dosario.Widgets

// The line glyph of a catalogue result's category: "disease", "active_ingredient" or "medicine",
// compared exactly; any other key shows nothing. The glyphs keep their 24 px grid in a larger
// box and are drawn in one colour; pointer events pass through to the row below.
Item {
    id: root

    // The result's category key.
    property string category: ""
    property color iconColor: Colors.slate500

    width: 24
    height: 24

    // An outline of the glyphs: a rounded rectangle with a 1.5 px border and no fill.
    component Outline: Rectangle {
        color: Colors.transparent
        border.width: 1.5
    }

    // At most one glyph exists: the one whose key equals `category`. The glyphs read this
    // file's ids from their loaders' components.
    // qmllint disable unqualified
    Loader {
        active: root.category === "disease"
        sourceComponent: Item {
            objectName: "disease-glyph"
            width: root.width
            height: root.height

            Outline { x: 8; y: 4; width: 8; height: 8; radius: 4; border.color: root.iconColor }
            Outline { x: 4; y: 13; width: 16; height: 7; radius: 3; border.color: root.iconColor }

            Item {
                objectName: "plus-box"
                x: 16
                y: 3
                width: 7
                height: 7

                Text {
                    objectName: "plus-sign"
                    x: (7 - width) / 2
                    y: (7 - height) / 2
                    width: implicitWidth
                    height: implicitHeight
                    text: "+"
                    font.pixelSize: 10
                    font.weight: 800
                    color: root.iconColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    Loader {
        active: root.category === "active_ingredient"
        sourceComponent: Item {
            objectName: "active-ingredient-glyph"
            width: root.width
            height: root.height

            Outline { x: 8; y: 5; width: 8; height: 8; radius: 4; border.color: root.iconColor }
            Outline { x: 4; y: 14; width: 16; height: 7; radius: 3; border.color: root.iconColor }
        }
    }

    Loader {
        active: root.category === "medicine"
        sourceComponent: Item {
            objectName: "medicine-glyph"
            width: root.width
            height: root.height

            Outline { x: 6; y: 8; width: 12; height: 12; radius: 2; border.color: root.iconColor }
            Outline { x: 9; y: 4; width: 6; height: 4; radius: 1; border.color: root.iconColor }
        }
    }
    // qmllint enable unqualified
}
