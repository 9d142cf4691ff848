import QtQuick
import QtQuick.Controls

// The main window's menus: "Archivo" and "Dispositivos" (shown while a user is signed in).
// Each menu is as wide as its widest entry needs, whatever the font resolves to, and every
// menu and entry can be chosen through assistive technology.
MenuBar {
    id: bar

    signal signOut()
    signal exitRequested()
    signal printerTestRequested()
    signal stripeTestRequested()
    signal cardReaderTestRequested()

    // A menu wide enough for its widest entry plus its own padding (never narrower than the
    // style's menu).
    component FittedMenu: Menu {
        id: fitted
        width: {
            let widest = 0;
            for (let i = 0; i < fitted.count; ++i) {
                const entry = fitted.itemAt(i);
                if (entry)
                    widest = Math.max(widest, entry.implicitWidth);
            }
            return Math.max(fitted.implicitWidth, widest + fitted.leftPadding + fitted.rightPadding);
        }
    }

    // An entry, labelled with its title for assistive technology (whose press chooses it).
    component Choice: MenuItem {
        id: choice
        Accessible.name: choice.text
    }

    // The menu titles across the bar, labelled likewise (a press opens the menu).
    delegate: MenuBarItem {
        id: title
        Accessible.name: title.text
    }

    FittedMenu {
        objectName: "menu-archivo"
        title: qsTranslate("AppWindow", "Archivo")
        Choice { objectName: "menu-nuevo"; text: qsTranslate("AppWindow", "Nuevo") }
        MenuSeparator {}
        Choice {
            objectName: "menu-cerrar-sesion"
            text: qsTranslate("AppWindow", "Cerrar sesión")
            onTriggered: bar.signOut()
        }
        Choice {
            objectName: "menu-salir"
            text: qsTranslate("AppWindow", "Salir")
            onTriggered: bar.exitRequested()
        }
    }

    FittedMenu {
        objectName: "menu-dispositivos"
        title: qsTranslate("AppWindow", "Dispositivos")
        Choice {
            objectName: "menu-prueba-impresion"
            text: qsTranslate("AppWindow", "Prueba de Impresión")
            onTriggered: bar.printerTestRequested()
        }
        Choice {
            objectName: "menu-prueba-banda"
            text: qsTranslate("AppWindow", "Prueba de Lector de Banda Magnética")
            onTriggered: bar.stripeTestRequested()
        }
        Choice {
            objectName: "menu-prueba-tarjetas"
            text: qsTranslate("AppWindow", "Prueba de Lector de Tarjetas")
            onTriggered: bar.cardReaderTestRequested()
        }
    }
}
