import QtQuick
import Dosario.Core
import Dosario.Widgets

// The assistant's recommendation for the product: a title over a green check and two lines.
AnalysisCard {
    id: root
    objectName: "recommendation-card"

    BoxLayout {
        width: root.width
        height: root.height
        orientation: Qt.Vertical
        alignment: BoxLayout.Center
        leftPadding: 8
        rightPadding: 8
        topPadding: 8
        bottomPadding: 8
        spacing: 4

        Text {
            objectName: "recommendation-title"
            text: qsTranslate("MainView", "RECOMENDACIÓN I.A.")
            font.pixelSize: 8
            font.weight: 800
            color: Colors.brand
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "recommendation-row"
            orientation: Qt.Horizontal
            alignment: BoxLayout.Center
            spacing: 6

            Rectangle {
                objectName: "recommendation-check"
                radius: 10
                color: Colors.emerald100
                BoxLayout.fixedWidth: 20
                BoxLayout.fixedHeight: 20

                Text {
                    objectName: "recommendation-check-mark"
                    x: (20 - width) / 2
                    y: (20 - height) / 2
                    text: "✓"
                    font.pixelSize: 10
                    font.weight: 700
                    color: Colors.emerald500
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            BoxLayout {
                objectName: "recommendation-texts"
                orientation: Qt.Vertical
                alignment: BoxLayout.Center

                Text {
                    objectName: "recommendation-headline"
                    text: qsTranslate("MainView", "Abastecimiento Óptimo")
                    font.pixelSize: 9
                    font.weight: 700
                    color: Colors.slate800
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    objectName: "recommendation-confidence"
                    text: qsTranslate("MainView", "Confianza: 98.4%")
                    font.pixelSize: 8
                    color: Colors.slate500
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
