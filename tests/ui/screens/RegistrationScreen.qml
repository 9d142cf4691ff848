import QtQuick
import Dosario.State
import Dosario.Registration

// The stock registration screen for screenshots (1000 × 700). With `filled` the list holds five
// packs; with `openExpiry` (and `filled`) the expiry pop-up of the plain-code row is open.
RegistrationView {
    id: view

    property bool filled: false
    property bool openExpiry: false

    width: 1000
    height: 700

    // Properties given on the command line are set after creation.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            const m = RegistrationState.items
            m.clear()
            if (!view.filled)
                return
            const rows = [
                ["662213", "VOLTAREN 100 mg 12 SUPOSITORIOS", 3, "261231", "31/12/2026", false],
                ["712345", "IBUPROFENO CINFA 600 mg 40 COMPRIMIDOS RECUBIERTOS CON PELICULA EFG",
                 1, "", "", true],
                ["698719", "PARACETAMOL KERN PHARMA 1 g 40 COMPRIMIDOS EFG", 2, "270305",
                 "05/03/2027", true],
                ["654335", "", 1, "", "", false],
                ["601234", "OMEPRAZOL NORMON 20 mg 28 CAPSULAS DURAS EFG", 5, "280115",
                 "15/01/2028", false]
            ]
            for (const r of rows)
                m.append({ nationalCode: r[0], name: r[1], quantity: r[2], expiry: r[3],
                           expiryText: r[4], simpleCode: r[5] })
            RegistrationState.itemCount = 12
            if (view.openExpiry)
                view.openExpiryPopup(1, "712345")
        }
    }
}
