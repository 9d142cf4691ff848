import QtQuick
import QtQuick.Controls
import Dosario

// The "list" result layout of the catalogue: a header of column titles over a scrolling table of
// one ListResultRow per result. Rows from DrugsState.resultLimit on are hidden and take no room;
// "Mostrar más resultados" follows the last shown row while any are hidden.
BoxLayout {
    id: root
    objectName: "list-table"

    orientation: Qt.Vertical
    spacing: 8

    component HeaderTitle: Text {
        font.pixelSize: 12
        font.weight: 700
        color: Colors.slate500
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        objectName: "list-header"
        BoxLayout.fixedHeight: 36
        color: Colors.slate100
        radius: 8

        BoxLayout {
            objectName: "list-header-row"
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 16
            rightPadding: 16
            spacing: 12

            Item {
                objectName: "list-header-lead"
                BoxLayout.fixedWidth: 24
            }
            HeaderTitle {
                objectName: "list-header-code"
                BoxLayout.fixedWidth: 80
                text: qsTranslate("DrugsView", "Código")
            }
            HeaderTitle {
                objectName: "list-header-name"
                BoxLayout.horizontalStretch: 1
                text: qsTranslate("DrugsView", "Nombre")
            }
            HeaderTitle {
                objectName: "list-header-price"
                BoxLayout.fixedWidth: 100
                horizontalAlignment: Text.AlignRight
                text: qsTranslate("DrugsView", "PVP con IVA")
            }
            HeaderTitle {
                objectName: "list-header-laboratory"
                BoxLayout.fixedWidth: 180
                text: qsTranslate("DrugsView", "Laboratorio")
            }
            HeaderTitle {
                objectName: "list-header-status"
                BoxLayout.fixedWidth: 120
                horizontalAlignment: Text.AlignRight
                text: qsTranslate("DrugsView", "Estado")
            }
        }
    }

    // The scroll view's own size hints follow its content; the cell keeps them out of the
    // layout, which gives it the height left under the header.
    Item {
        id: viewport
        BoxLayout.minimumWidth: 50
        BoxLayout.minimumHeight: 50
        BoxLayout.verticalStretch: 1

        ScrollView {
            id: scroll
            objectName: "list-scroll"
            anchors.fill: parent
            // At least the visible area, and never smaller than the column needs.
            contentWidth: Math.max(viewport.width, column.minimumWidth)
            contentHeight: Math.max(viewport.height, column.minimumHeight)

            BoxLayout {
                id: column
                objectName: "list-column"
                width: scroll.contentWidth
                height: scroll.contentHeight
                orientation: Qt.Vertical
                alignment: BoxLayout.Start

                Repeater {
                    model: DrugsState.results

                    ListResultRow {
                        id: row
                        required property var model
                        required property int index

                        objectName: "list-row"
                        drug: model
                        visible: index < DrugsState.resultLimit
                        clip: true
                        BoxLayout.fixedHeight: 48
                        BoxLayout.minimumWidth: row.layoutMinimumWidth
                        onClicked: DrugsState.drugSelected(DrugsState.results.get(index))
                    }
                }

                Loader {
                    objectName: "list-show-more"
                    active: DrugsState.resultLimit < DrugsState.results.count
                    sourceComponent: ShowMoreResultsButton { step: 100 }
                }
            }
        }
    }
}
