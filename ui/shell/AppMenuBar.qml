pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Widgets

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

        PopupName {
            popup: fitted
            value: fitted.title
        }
    }

    // An entry, labelled with its title for assistive technology (whose press chooses it).
    component Choice: MenuItem {
        id: choice
        Accessible.name: choice.text
    }

    // The menu titles across the bar, labelled likewise (a press opens the menu).
    //
    // The titles take no hover events of their own. The toolkit's bar stays in its "a menu is
    // open" mode when a menu closes while the pointer rests on its title (Escape, an entry
    // chosen with the keyboard or through assistive technology): pointing at the next title then
    // opens its menu at once and the click that follows closes it again, so the title only
    // lights up. Without hover on the titles the bar always leaves that mode when its menu
    // closes; the handler below gives back what hover did: the title under the pointer lights
    // up, and while a menu of the bar is open, pointing at another title opens that one instead.
    //
    // A title leaves the accessibility tree as soon as the bar's tear-down begins (sign-out, or
    // the window closing), while it is still whole. The bar destroys its titles while its row
    // still holds them, and the Loader has hidden the bar by then: leaving the row in its own
    // destructor makes a title "shown" again. Qt 6.4 reports that to the accessibility bridge
    // from the destructor, where only the plain item is left of the title; with a screen reader
    // listening for state changes the bridge asks the title for its role, the control's virtual
    // lookup of the role runs through the plain item's table, past its end, and overwrites the
    // title's memory: the program crashes. An item ignored by accessibility sends no reports.
    delegate: MenuBarItem {
        id: title
        Accessible.name: title.text
        hoverEnabled: false
        Component.onDestruction: title.Accessible.ignored = true

        HoverHandler {
            onHoveredChanged: bar.pointerOver(title, hovered)
        }
    }

    // The title whose menu is shown, or null.
    function openTitle(): MenuBarItem {
        for (let i = 0; i < count; ++i) {
            if (menuAt(i).visible)
                return itemAt(i) as MenuBarItem
        }
        return null
    }

    function pointerOver(title: MenuBarItem, inside: bool) {
        const open = openTitle()
        if (inside && open !== null && open !== title)
            title.triggered()
        else if (open === null)
            title.highlighted = inside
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
