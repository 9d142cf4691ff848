import QtQuick
import QtQuick.Controls

// The main window's menus: "Archivo" and "Dispositivos" (shown while a user is signed in).
MenuBar {
    id: bar

    signal signOut()
    signal exitRequested()
    signal printerTestRequested()
    signal stripeTestRequested()
    signal cardReaderTestRequested()

    Menu {
        objectName: "menu-archivo"
        title: qsTranslate("AppWindow", "Archivo")
        MenuItem { objectName: "menu-nuevo"; text: qsTranslate("AppWindow", "Nuevo") }
        MenuSeparator {}
        MenuItem {
            objectName: "menu-cerrar-sesion"
            text: qsTranslate("AppWindow", "Cerrar sesión")
            onTriggered: bar.signOut()
        }
        MenuItem {
            objectName: "menu-salir"
            text: qsTranslate("AppWindow", "Salir")
            onTriggered: bar.exitRequested()
        }
    }

    Menu {
        objectName: "menu-dispositivos"
        title: qsTranslate("AppWindow", "Dispositivos")
        MenuItem {
            objectName: "menu-prueba-impresion"
            text: qsTranslate("AppWindow", "Prueba de Impresión")
            onTriggered: bar.printerTestRequested()
        }
        MenuItem {
            objectName: "menu-prueba-banda"
            text: qsTranslate("AppWindow", "Prueba de Lector de Banda Magnética")
            onTriggered: bar.stripeTestRequested()
        }
        MenuItem {
            objectName: "menu-prueba-tarjetas"
            text: qsTranslate("AppWindow", "Prueba de Lector de Tarjetas")
            onTriggered: bar.cardReaderTestRequested()
        }
    }
}
