import QtQuick
import Dosario.Core
import Dosario.Widgets

// The "Venta cruzada o adicional" card: under its title a row of three tinted chips naming
// products that sell together with the shown one. The chips keep their natural widths from the
// left of the text column; they are not buttons.
StockInfoCard {
    id: root

    // The products shown, with their chip tints.
    readonly property var chips: [
        { name: "Ibuprofeno", tint: Colors.mintTint20 },
        { name: "Paracetamol", tint: Colors.lavenderTint20 },
        { name: "Omeprazol", tint: Colors.limeTint20 }
    ]

    cardTitle: qsTranslate("ProductsView", "Venta cruzada o adicional")
    icon: StockCardIcons.packageIcon
    badgeBackground: Colors.mintTint20
    iconColor: Colors.brand
    figure: BoxLayout {
        objectName: "product-chip-row"
        orientation: Qt.Horizontal
        spacing: 6
        alignment: BoxLayout.Start
        BoxLayout.fixedHeight: 20
        BoxLayout.verticalStretch: 0

        Repeater {
            model: root.chips // qmllint disable unqualified

            Rectangle {
                id: chip

                required property var modelData

                objectName: "product-chip"
                BoxLayout.minimumWidth: Math.ceil(chipLabel.implicitWidth) + 12
                BoxLayout.preferredWidth: Math.ceil(chipLabel.implicitWidth) + 12
                BoxLayout.horizontalStretch: 0
                BoxLayout.fixedHeight: 20
                radius: 8
                color: chip.modelData.tint

                Text {
                    id: chipLabel
                    objectName: "product-chip-label"
                    x: 6
                    width: chip.width - 12
                    height: 20
                    text: chip.modelData.name
                    textFormat: Text.PlainText
                    color: Colors.brand
                    font.family: "Segoe UI"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
