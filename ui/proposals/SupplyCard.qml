pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// Supply levels: three stacks of small chips, each resting on a dark disc with its percentage.
AnalysisCard {
    id: root
    objectName: "supply-card"

    BoxLayout {
        width: root.width
        height: root.height
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceAround
        leftPadding: 6
        rightPadding: 6
        topPadding: 6
        bottomPadding: 6

        Repeater {
            model: [
                { chips: 4, color: Colors.blue100, text: "80%" },
                { chips: 3, color: Colors.amber100, text: "60%" },
                { chips: 5, color: Colors.red100, text: "100%" }
            ]

            BoxLayout {
                id: supply
                required property var modelData
                objectName: "supply-column"
                orientation: Qt.Vertical
                alignment: BoxLayout.End
                spacing: 4
                BoxLayout.fixedHeight: root.height - 12

                BoxLayout {
                    objectName: "supply-chip-stack"
                    orientation: Qt.Vertical
                    alignment: BoxLayout.End
                    spacing: 1

                    Repeater {
                        model: supply.modelData.chips

                        SupplyChip {
                            objectName: "supply-chip"
                            color: supply.modelData.color
                        }
                    }
                }

                Rectangle {
                    objectName: "supply-pill"
                    radius: 9
                    color: Colors.slate800
                    BoxLayout.fixedWidth: 18
                    BoxLayout.fixedHeight: 18

                    Text {
                        objectName: "supply-pill-text"
                        x: (18 - width) / 2
                        y: (18 - height) / 2
                        text: supply.modelData.text
                        font.family: "Segoe UI"
                        font.pixelSize: 7
                        font.weight: 700
                        color: Colors.white
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
