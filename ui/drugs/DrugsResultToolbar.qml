pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The catalogue's 32 px result toolbar: the result count, "Exportar" with its menu, the
// view-mode switch and the sort button with its menu. Each click on a menu's button builds a
// fresh menu 36 px below the button's top, after closing the one shown before.
Rectangle {
    id: root
    objectName: "result-toolbar"

    // The sort keys in menu order, with their labels (translated as "DrugsView" texts).
    readonly property var sortOptions: [
        { key: "name_asc", label: QT_TRANSLATE_NOOP("DrugsView", "Nombre ascendente") },
        { key: "name_desc", label: QT_TRANSLATE_NOOP("DrugsView", "Nombre descendente") },
        { key: "cn_asc", label: QT_TRANSLATE_NOOP("DrugsView", "CN ascendente") },
        { key: "cn_desc", label: QT_TRANSLATE_NOOP("DrugsView", "CN descendente") },
        { key: "price_asc", label: QT_TRANSLATE_NOOP("DrugsView", "Precio de menor a mayor") },
        { key: "price_desc", label: QT_TRANSLATE_NOOP("DrugsView", "Precio de mayor a menor") }
    ]
    // The menus shown last (null once they are closed and gone).
    property DrugsSortMenu sortMenu: null
    property DrugsExportMenu exportMenu: null

    implicitWidth: bar.implicitWidth
    color: Colors.redTint20

    function openSortMenu() {
        closeSortMenu()
        sortMenu = sortMenuComponent.createObject(sortButton, { options: root.sortOptions })
        sortMenu.open()
    }

    function closeSortMenu() {
        const shown = sortMenu
        sortMenu = null
        if (shown)
            shown.close()
    }

    function openExportMenu() {
        closeExportMenu()
        exportMenu = exportMenuComponent.createObject(exportButton)
        exportMenu.open()
    }

    function closeExportMenu() {
        const shown = exportMenu
        exportMenu = null
        if (shown)
            shown.close()
    }

    Component {
        id: sortMenuComponent

        DrugsSortMenu {
            onClosed: destroy()
            onChosen: key => {
                root.closeSortMenu()
                DrugsState.sortKey = key
                DrugsState.sortRequested(key)
            }
        }
    }

    Component {
        id: exportMenuComponent

        DrugsExportMenu {
            onClosed: destroy()
            onExcelChosen: {
                root.closeExportMenu()
                DrugsState.exportExcelRequested()
            }
            onPdfChosen: {
                root.closeExportMenu()
                DrugsState.exportPdfRequested()
            }
        }
    }

    BoxLayout {
        id: bar
        anchors.fill: parent
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween

        BoxLayout {
            objectName: "toolbar-left"
            orientation: Qt.Horizontal
            spacing: 12
            alignment: BoxLayout.Start

            NoticeText {
                objectName: "result-count"
                text: DrugsState.results.count + " " + qsTranslate("DrugsView", "resultados")
                font.pixelSize: 14
                font.weight: 700
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
            }

            // The separator is 1 × 16, centred on the toolbar's height.
            Item {
                BoxLayout.fixedWidth: 1

                Rectangle {
                    objectName: "toolbar-separator"
                    y: 8
                    width: 1
                    height: 16
                    color: Colors.slate200
                }
            }

            Rectangle {
                id: exportButton
                objectName: "export-button"
                implicitWidth: exportRow.implicitWidth
                BoxLayout.minimumWidth: exportRow.minimumWidth
                BoxLayout.fixedHeight: 32
                color: Colors.transparent

                BoxLayout {
                    id: exportRow
                    anchors.fill: parent
                    orientation: Qt.Horizontal
                    spacing: 6
                    alignment: BoxLayout.Start

                    Item {
                        BoxLayout.fixedWidth: 16

                        DrugsTintedIcon {
                            objectName: "export-icon"
                            y: 8
                            width: 16
                            height: 16
                            source: "../assets/icons/cloud-download.svg"
                            tint: Colors.violet600
                        }
                    }

                    Text {
                        objectName: "export-label"
                        text: qsTranslate("DrugsView", "Exportar")
                        font.pixelSize: 13
                        font.weight: 600
                        color: Colors.violet600
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                MouseArea {
                    objectName: "export-touch"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.openExportMenu()
                }
            }
        }

        BoxLayout {
            objectName: "toolbar-right"
            orientation: Qt.Horizontal
            spacing: 16
            alignment: BoxLayout.End

            DrugsViewModeSwitch {
                BoxLayout.fixedHeight: 32
            }

            Rectangle {
                id: sortButton
                objectName: "sort-button"
                BoxLayout.fixedWidth: 180
                BoxLayout.fixedHeight: 32
                color: Colors.white
                border.width: 1
                border.color: Colors.slate200
                radius: 8

                BoxLayout {
                    anchors.fill: parent
                    orientation: Qt.Horizontal
                    leftPadding: 10
                    rightPadding: 10
                    spacing: 8
                    alignment: BoxLayout.Start

                    // Three bars, 14, 10 and 6 px long, at the button's top edge.
                    Item {
                        objectName: "sort-icon"
                        BoxLayout.fixedWidth: 14
                        BoxLayout.fixedHeight: 10

                        Repeater {
                            model: 3
                            Rectangle {
                                required property int index
                                objectName: "sort-icon-bar"
                                y: 0.75 + index * 3.5
                                width: 14 - index * 4
                                height: 1.5
                                color: Colors.brand
                            }
                        }
                    }

                    Text {
                        objectName: "sort-label"
                        BoxLayout.minimumWidth: 0
                        BoxLayout.horizontalStretch: 1
                        text: {
                            const key = DrugsState.sortKey
                            const option = root.sortOptions.find(o => o.key === key)
                            return option ? qsTranslate("DrugsView", option.label)
                                          : qsTranslate("DrugsView", "Ordenar por...")
                        }
                        font.pixelSize: 13
                        font.weight: 600
                        color: Colors.violet600
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    Text {
                        objectName: "sort-chevron"
                        text: AccessibleLabels.dropdownArrow
                        font.pixelSize: 10
                        color: Colors.slate400
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                MouseArea {
                    objectName: "sort-touch"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.openSortMenu()
                }
            }
        }
    }
}
