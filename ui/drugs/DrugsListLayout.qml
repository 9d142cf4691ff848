import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The "list" result layout of the catalogue: a header of column titles over a scrolling table of
// 48 px ListResultRow rows, one per shown result (the first DrugsState.resultLimit);
// "Mostrar más resultados" follows the last shown row while results remain hidden. Rows leaving
// the view are kept for the rows coming into it, and the footer stays: a new answer only
// changes what they show.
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
            // The titles stand over the rows, which leave the scroll bar's strip at the right.
            rightPadding: 16 + room.verticalRoom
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

    // The table scrolls under the header; it builds rows only as they come into view. Its scroll
    // bars have strips of their own beside and under the rows; the vertical one's is kept while
    // no bar shows, so that the rows keep their width from answer to answer.
    ScrollRoom {
        id: room
        BoxLayout.minimumWidth: 50
        BoxLayout.minimumHeight: 50
        BoxLayout.verticalStretch: 1
        contentWidth: list.rowMinimumWidth
        contentHeight: list.contentHeight
        keepsVerticalRoom: true

        ListView {
            id: list
            objectName: "list-scroll"

            // The narrowest a row may be: its fixed cells, gaps and padding (596 px) and a
            // warning marker with its gap (28 px); an elided name may shrink to nothing.
            readonly property real rowMinimumWidth: 624

            width: room.viewWidth
            height: room.viewHeight
            clip: true
            // Rows are built as they come into view, none ahead of it, and reused.
            cacheBuffer: 0
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            contentWidth: Math.max(width, rowMinimumWidth)
            footer: showMore
            ScrollBar.vertical: RoomScrollBar { room: room }
            ScrollBar.horizontal: RoomScrollBar { room: room }

            // The rows of an answer reuse those of the answer before, even with an empty answer
            // in between. The toolbar's count text changes width with the number of results,
            // which resizes the list, and a resized list lets go of the rows it keeps for reuse:
            // so rows come into view at once when results arrive, before that resize, while
            // rows that leave go at the next polish, after it.
            model: ShownDrugRows {
                onCountChanged: if (count > 0) list.forceLayout()

                ListResultRow {
                    id: row
                    required property var model
                    required property int index

                    objectName: "list-row"
                    width: ListView.view.contentWidth
                    height: 48
                    clip: true
                    drug: model
                    onClicked: DrugsState.drugSelected(DrugsState.results.get(row.index))
                    HiddenWhilePooled {
                        row: row
                    }
                }
            }
        }

        // Shown while results remain hidden; 0 px high otherwise.
        Component {
            id: showMore

            Item {
                objectName: "list-show-more"
                width: ListView.view.contentWidth
                height: visible ? 48 : 0
                visible: DrugsState.resultLimit < DrugsState.results.count

                ShowMoreResultsButton {
                    width: parent.width
                    step: 100
                }
            }
        }
    }
}
