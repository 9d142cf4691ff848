import QtQuick
import Dosario.Core
import Dosario.State

// The entries of one open sidebar group, stacked 36 px apart. A click selects the entry's key
// and, for entries that have a page, opens that page in the left pane.
BoxLayout {
    id: root
    objectName: "entry-list"

    // Entries in order: { label: source text (context "Sidebar"), key, page ("" for none) }.
    property var entries: []

    orientation: Qt.Vertical
    BoxLayout.fixedHeight: 36 * entries.length

    Repeater {
        model: root.entries

        SidebarMenuEntry {
            required property var modelData
            required property int index

            objectName: ["first-entry", "second-entry", "third-entry"][index] ?? "entry"
            text: qsTranslate("Sidebar", modelData.label)
            active: MenuState.selectedEntry === modelData.key
            BoxLayout.fixedHeight: 36
            onClicked: {
                MenuState.selectedEntry = modelData.key
                if (modelData.page !== "")
                    PaneState.openPage("left", modelData.page)
            }
        }
    }
}
