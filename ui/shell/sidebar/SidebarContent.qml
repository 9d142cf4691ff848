import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// Everything right of the navigation column: the bar of six module tiles over the page panes
// (the left pane always, the right one while split). While the column is expanded, the first
// click here only collapses it.
Item {
    id: root
    objectName: "content"

    // Tiles in order: icon, title (shown as written), the page key they open, their tint.
    readonly property var modules: [
        { icon: "🛒", label: "Ventas", page: "Ventas", tint: Colors.mint },
        { icon: "📦", label: "Compras", page: "Compras", tint: Colors.lavender },
        { icon: "👑", label: "Clientes", page: "Clientes", tint: Colors.lime },
        { icon: "🧾", label: "Facturación", page: "Facturación", tint: Colors.rose },
        { icon: "📈", label: "Analítica", page: "Analítica", tint: Colors.mint },
        { icon: "💊", label: "Medicamentos/Productos", page: "Medicamentos", tint: Colors.lavender }
    ]

    BoxLayout {
        objectName: "content-column"
        anchors.fill: parent
        orientation: Qt.Vertical

        BoxLayout {
            objectName: "module-bar"
            orientation: Qt.Vertical
            topPadding: 12
            bottomPadding: 4
            leftPadding: 12
            rightPadding: 12

            BoxLayout {
                id: moduleRow
                objectName: "module-row"
                orientation: Qt.Horizontal
                spacing: 16
                BoxLayout.fixedHeight: 52
                // Always the bar's width: tiles narrower than their titles need elide them.
                BoxLayout.minimumWidth: 0

                // Where the row is too narrow for every whole title, the widest tiles give way
                // first: all tiles keep their titles whole up to one common width, and only the
                // titles past it end in "…" (a short title is never cut for a long one).
                readonly property real tileCap: {
                    const needs = []
                    for (let i = 0; i < tiles.count; ++i) {
                        const tile = tiles.itemAt(i)
                        if (tile)
                            needs.push(tile.neededWidth)
                    }
                    needs.sort((a, b) => a - b)
                    let left = width - spacing * Math.max(needs.length - 1, 0)
                    for (let i = 0; i < needs.length; ++i) {
                        const share = left / (needs.length - i)
                        if (needs[i] > share)
                            return share
                        left -= needs[i]
                    }
                    return Infinity
                }

                Repeater {
                    id: tiles
                    model: root.modules
                    onItemAdded: (index, item) => item.widthCap = Qt.binding(() => moduleRow.tileCap)

                    SidebarModuleCard {
                        required property var modelData
                        icon: modelData.icon
                        label: modelData.label
                        pageKey: modelData.page
                        tint: modelData.tint
                        // Each tile is as wide as its icon and title need; the row's spare
                        // width is shared equally.
                        BoxLayout.horizontalStretch: 1
                        BoxLayout.fixedHeight: 52
                    }
                }
            }
        }

        BoxLayout {
            objectName: "panes-row"
            orientation: Qt.Horizontal
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 16
            spacing: 16
            BoxLayout.verticalStretch: 1

            SidebarPaneCard {
                objectName: "left-pane-card"
                page: PaneState.leftPage
                BoxLayout.minimumWidth: 0
                BoxLayout.preferredWidth: 0
                BoxLayout.horizontalStretch: 1
                BoxLayout.minimumHeight: 0
            }

            Loader {
                objectName: "right-pane"
                active: PaneState.split
                BoxLayout.minimumWidth: 0
                BoxLayout.preferredWidth: 0
                BoxLayout.horizontalStretch: 1
                BoxLayout.minimumHeight: 0
                sourceComponent: SidebarPaneCard {
                    page: PaneState.rightPage
                    side: "right"
                }
            }
        }
    }

    // While the column is expanded the content is covered: a click only collapses the column.
    Loader {
        objectName: "collapse-area"
        anchors.fill: parent
        active: !MenuState.collapsed
        sourceComponent: MouseArea {
            onClicked: MenuState.collapsed = true
        }
    }
}
