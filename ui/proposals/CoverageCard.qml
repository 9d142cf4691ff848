import QtQuick
import Dosario.Core
import Dosario.Widgets

// Stock coverage: the percentage with a rising step line on a dark box, over two short bars.
AnalysisCard {
    id: root
    objectName: "coverage-card"

    BoxLayout {
        width: root.width
        height: root.height
        orientation: Qt.Vertical
        alignment: BoxLayout.Center
        padding: 6

        Rectangle {
            objectName: "coverage-box"
            width: 90
            height: 48
            radius: 4
            color: Colors.slate800
            BoxLayout.fixedWidth: 90
            BoxLayout.fixedHeight: 48
            BoxLayout.maximumWidth: 90

            BoxLayout {
                width: 90
                height: 48
                orientation: Qt.Horizontal
                alignment: BoxLayout.SpaceAround
                padding: 4

                Text {
                    objectName: "coverage-value"
                    text: "80%"
                    font.family: "Segoe UI"
                    font.pixelSize: 12
                    font.weight: 700
                    color: Colors.emerald500
                    verticalAlignment: Text.AlignVCenter
                    BoxLayout.fixedHeight: 40
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Item {
                    objectName: "coverage-trend"
                    BoxLayout.fixedWidth: 35
                    BoxLayout.fixedHeight: 20

                    Rectangle { x: 0; y: 15; width: 10; height: 2; color: Colors.emerald500 }
                    Rectangle { x: 10; y: 10; width: 10; height: 2; color: Colors.emerald500 }
                    Rectangle { x: 20; y: 4; width: 15; height: 2; color: Colors.emerald500 }
                }
            }
        }

        Rectangle {
            objectName: "coverage-bar-1"
            color: Colors.slate400
            BoxLayout.fixedWidth: 16
            BoxLayout.fixedHeight: 6
        }

        Rectangle {
            objectName: "coverage-bar-2"
            color: Colors.slate500
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 3
        }
    }
}
