import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The sidebar's white navigation column: header, scrolling menu of the seven groups and the
// settings button, collapse toggle, divider and the footer with the user. While the column is
// collapsed a click anywhere on it only expands it.
Rectangle {
    id: root
    objectName: "nav-panel"

    property string userName: ""

    // The footer was clicked: the sidebar opens its account menu there.
    signal footerClicked(Item footer)

    // The seven groups in menu order: icon, title (source text, context "Sidebar"), the
    // MenuState flag that opens it, its entries and the keys that make its header active.
    readonly property var sections: [
        { icon: "🛒", title: QT_TRANSLATE_NOOP("Sidebar", "Ventas"), flag: "salesExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Nueva Venta"), key: "Nueva Venta", page: "" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Historial Ventas"), key: "Historial Ventas", page: "" }] },
        { icon: "📦", title: QT_TRANSLATE_NOOP("Sidebar", "Compras"), flag: "purchasesExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Nuevo Pedido"), key: "Nuevo Pedido", page: "" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Albaranes"), key: "Albaranes", page: "" }] },
        { icon: "👑", title: QT_TRANSLATE_NOOP("Sidebar", "Clientes"), flag: "customersExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Alta Cliente"), key: "Alta Cliente", page: "" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Deudas"), key: "Deudas", page: "" }] },
        { icon: "🧾", title: QT_TRANSLATE_NOOP("Sidebar", "Facturación"), flag: "billingExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Facturas Emitidas"), key: "Emitidas", page: "" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Facturas Recibidas"), key: "Invoices", page: "" }] },
        { icon: "📈", title: QT_TRANSLATE_NOOP("Sidebar", "Analítica"), flag: "analyticsExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Rendimiento"), key: "Rendimiento", page: "Rendimiento" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Reportes Mensuales"), key: "Reportes", page: "" }] },
        { icon: "🏢", title: QT_TRANSLATE_NOOP("Sidebar", "Proveedores"), flag: "buildingGroupExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Directorio"), key: "Directorio", page: "" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Pagos Pendientes"), key: "Pagos", page: "" }] },
        { icon: "📋", title: QT_TRANSLATE_NOOP("Sidebar", "Inventario"), flag: "clipboardGroupExpanded",
          entries: [{ label: QT_TRANSLATE_NOOP("Sidebar", "Panel de control"), key: "Orders", page: "Orders" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Productos"), key: "Productos", page: "Productos" },
                    { label: QT_TRANSLATE_NOOP("Sidebar", "Albaranes"), key: "Albaranes", page: "Albaranes" }] }
    ]

    color: Colors.white

    BoxLayout {
        id: column
        objectName: "panel-column"
        anchors.fill: parent
        orientation: Qt.Vertical
        topPadding: 32
        bottomPadding: 16
        leftPadding: 16
        rightPadding: 16
        spacing: 24

        BoxLayout {
            id: header
            objectName: "header"
            orientation: Qt.Horizontal
            leftPadding: 4
            spacing: 12
            alignment: MenuState.collapsed ? BoxLayout.Center : BoxLayout.Start
            BoxLayout.minimumHeight: 40

            Rectangle {
                objectName: "logo"
                color: Colors.brand
                radius: 8
                BoxLayout.fixedWidth: 40
                BoxLayout.fixedHeight: 40

                Text {
                    objectName: "logo-text"
                    anchors.centerIn: parent
                    text: "D"
                    font.pixelSize: 20
                    font.weight: 700
                    color: Colors.white
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Loader {
                objectName: "title"
                active: !MenuState.collapsed
                sourceComponent: Text {
                    text: "Dosario"
                    font.pixelSize: 20
                    font.weight: 700
                    color: Colors.slate800
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Flickable {
            id: menuScroll
            objectName: "menu-scroll"
            clip: true
            pixelAligned: true
            // The column's children always get its inner width, even below 50 px (collapsed).
            BoxLayout.minimumWidth: 0
            BoxLayout.minimumHeight: 50
            BoxLayout.preferredHeight: 50
            BoxLayout.verticalStretch: 1
            BoxLayout.horizontalStretch: 1
            // Every row of the list has a fixed height, so the list is as high as its rows need
            // and the menu scrolls up and down when the open groups need more than the visible
            // height; it never scrolls sideways, so it has no horizontal scroll bar.
            contentWidth: width
            contentHeight: menuList.implicitHeight
            flickableDirection: Flickable.VerticalFlick

            ScrollBar.vertical: NamedScrollBar {
                objectName: "menu-scroll-bar"
                // Off (and hidden from assistive technology) while the list fits.
                policy: menuScroll.contentHeight > menuScroll.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            BoxLayout {
                id: menuList
                objectName: "menu-list"
                width: menuScroll.width
                orientation: Qt.Vertical
                rightPadding: 8
                spacing: 4

                Repeater {
                    model: root.sections

                    BoxLayout {
                        id: section
                        required property var modelData
                        required property int index

                        objectName: "section-" + (index + 1)
                        orientation: Qt.Vertical
                        spacing: 4

                        SidebarGroupHeader {
                            objectName: "section-row"
                            icon: section.modelData.icon
                            title: qsTranslate("Sidebar", section.modelData.title)
                            collapsed: MenuState.collapsed
                            expanded: MenuState[section.modelData.flag]
                            active: section.modelData.entries.some(e => e.key === MenuState.selectedEntry)
                            BoxLayout.fixedHeight: 44
                            onClicked: MenuState[section.modelData.flag] = !MenuState[section.modelData.flag]
                        }

                        Loader {
                            objectName: "menu-group"
                            active: !MenuState.collapsed && MenuState[section.modelData.flag]
                            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                            // qmllint disable unqualified
                            sourceComponent: SidebarMenuGroup {
                                entries: section.modelData.entries
                            }
                            // qmllint enable unqualified
                        }
                    }
                }

                Item {
                    objectName: "list-spacer"
                    BoxLayout.fixedHeight: 16
                }

                SidebarNavButton {
                    objectName: "settings-button"
                    icon: "⚙️"
                    label: qsTranslate("Sidebar", "Configuración")
                    collapsed: MenuState.collapsed
                    active: MenuState.selectedEntry === "Settings"
                    BoxLayout.fixedHeight: 44
                    onClicked: MenuState.selectedEntry = "Settings"
                }
            }
        }

        SidebarNavButton {
            objectName: "collapse-toggle"
            icon: MenuState.collapsed ? "➡️" : "⬅️"
            label: qsTranslate("Sidebar", "Ocultar menú")
            collapsed: MenuState.collapsed
            active: false
            BoxLayout.fixedHeight: 44
            onClicked: MenuState.collapsed = !MenuState.collapsed
        }

        Rectangle {
            objectName: "divider"
            color: Colors.slate100
            BoxLayout.fixedHeight: 1
        }

        Rectangle {
            id: footer
            objectName: "footer"
            radius: 8
            color: footerTouch.containsMouse ? Colors.slate100 : Colors.transparent
            BoxLayout.fixedHeight: 48

            MouseArea {
                id: footerTouch
                objectName: "footer-touch"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.footerClicked(footer)
            }

            BoxLayout {
                objectName: "footer-row"
                anchors.fill: parent
                orientation: Qt.Horizontal
                leftPadding: MenuState.collapsed ? 4 : 8
                rightPadding: MenuState.collapsed ? 4 : 8
                topPadding: 4
                bottomPadding: 4
                spacing: 8
                alignment: BoxLayout.Center

                Rectangle {
                    objectName: "avatar"
                    color: Colors.mint
                    radius: 16
                    BoxLayout.fixedWidth: 32
                    BoxLayout.fixedHeight: 32

                    Text {
                        objectName: "avatar-text"
                        anchors.centerIn: parent
                        text: root.userName === "" ? "A" : root.userName
                        textFormat: Text.PlainText
                        font.family: "Segoe UI"
                        font.weight: 700
                        color: Colors.brand
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                Loader {
                    objectName: "user-block-slot"
                    active: !MenuState.collapsed
                    BoxLayout.minimumWidth: 0
                    BoxLayout.fixedHeight: 40
                    // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                    // qmllint disable unqualified
                    sourceComponent: SidebarUserBlock {
                        userName: root.userName
                    }
                    // qmllint enable unqualified
                }

                Loader {
                    objectName: "footer-arrow"
                    active: !MenuState.collapsed
                    BoxLayout.fixedHeight: 40
                    sourceComponent: Text {
                        text: "▼"
                        font.family: "Segoe UI"
                        font.pixelSize: 10
                        color: Colors.slate500
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    // While collapsed, the whole rail only expands the column.
    Loader {
        objectName: "expand-area"
        anchors.fill: parent
        active: MenuState.collapsed
        sourceComponent: MouseArea {
            onClicked: MenuState.collapsed = false
        }
    }
}
