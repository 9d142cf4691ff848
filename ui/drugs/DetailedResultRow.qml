pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One medicine as a 96 px card of the catalogue's detailed layout: the category in a circle,
// the trade name over its kind, and at the right the price badge, the status and laboratory
// badges and the code behind its label. The whole card is clickable.
Rectangle {
    id: root

    // The result shown: an object with the DrugRow fields (a model row or a copy of one).
    property var drug: DrugsState.results.emptyRow()
    // The smallest width at which the card's cells still fit.
    readonly property real layoutMinimumWidth: card.minimumWidth

    signal clicked()

    height: 96
    radius: 12
    color: touch.containsMouse ? Colors.slate50 : Colors.white
    border.width: 1
    border.color: Colors.slate200

    Rectangle {
        objectName: "bottom-line"
        y: root.height - 1
        width: root.width
        height: 1
        color: Colors.slate100
    }

    MouseArea {
        id: touch
        objectName: "card-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    BoxLayout {
        id: card
        objectName: "card-cells"
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 16
        rightPadding: 16
        topPadding: 16
        bottomPadding: 16
        spacing: 16
        alignment: BoxLayout.Center

        Rectangle {
            objectName: "category-circle"
            BoxLayout.fixedWidth: 48
            BoxLayout.fixedHeight: 48
            radius: 24
            color: Colors.slate100

            CategoryIcon {
                objectName: "category-icon"
                x: 12
                y: 12
                category: root.drug.category
            }
        }

        // The name wraps, so its height follows the column's width: the pair is placed here,
        // centred on the column's height while it fits, from the top when it does not.
        Item {
            id: textColumn
            objectName: "text-column"

            readonly property real pairHeight: name.implicitHeight + 4 + kind.implicitHeight

            implicitWidth: Math.ceil(Math.max(name.implicitWidth, kind.implicitWidth))
            BoxLayout.minimumWidth: Math.ceil(kind.implicitWidth)
            BoxLayout.horizontalStretch: 1

            Text {
                id: name
                objectName: "trade-name"
                y: textColumn.pairHeight <= textColumn.height
                   ? (textColumn.height - textColumn.pairHeight) / 2 : 0
                width: textColumn.width
                height: implicitHeight
                text: root.drug.tradeName
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 700
                color: Colors.slate800
                wrapMode: Text.WordWrap
                clip: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                id: kind
                objectName: "kind"
                y: name.y + name.height + 4
                width: textColumn.width
                height: implicitHeight
                text: root.drug.kind
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: 600
                color: Colors.violet600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        BoxLayout {
            objectName: "right-column"
            orientation: Qt.Horizontal
            spacing: 16
            alignment: BoxLayout.End

            // The badge is 48 px high, centred on the column's height.
            Repeater {
                model: root.drug.price !== "" ? 1 : 0

                Item {
                    objectName: "price-badge-cell"
                    BoxLayout.fixedWidth: 72

                    DrugPriceBadge {
                        objectName: "price-badge"
                        y: (parent.height - 48) / 2
                        price: root.drug.price
                    }
                }
            }

            BoxLayout {
                objectName: "badge-column"
                orientation: Qt.Vertical
                spacing: 4
                alignment: BoxLayout.Center
                BoxLayout.fixedWidth: 180

                Repeater {
                    model: root.drug.status !== "" ? 1 : 0

                    DrugStatusBadge {
                        objectName: "status-badge"
                        BoxLayout.fixedHeight: 22
                        status: root.drug.status
                    }
                }

                Repeater {
                    model: root.drug.laboratory !== "" ? 1 : 0

                    DrugLaboratoryBadge {
                        objectName: "laboratory-badge"
                        BoxLayout.fixedHeight: 22
                        laboratory: root.drug.laboratory
                    }
                }
            }

            BoxLayout {
                objectName: "code-group"
                orientation: Qt.Horizontal
                spacing: 8
                alignment: BoxLayout.Center

                Text {
                    objectName: "code-label"
                    text: root.drug.kind === "Enfermedad humana"
                        ? qsTranslate("DetailedResultRow", "Código CIE:")
                        : qsTranslate("DetailedResultRow", "Cód. Nacional:")
                    font.pixelSize: 11
                    color: Colors.slate500
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                // The pill is 90 × 24 at the top of the group.
                Item {
                    BoxLayout.fixedWidth: 90

                    Rectangle {
                        objectName: "code-pill"
                        width: 90
                        height: 24
                        color: Colors.slate50
                        border.width: 1
                        border.color: Colors.slate300
                        radius: 4

                        Text {
                            objectName: "code-text"
                            x: (90 - width) / 2
                            y: (24 - height) / 2
                            width: implicitWidth
                            height: implicitHeight
                            text: root.drug.nationalCode === "" ? "-" : root.drug.nationalCode
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: 700
                            color: Colors.slate800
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
}
