import QtQuick
import QtQml.Models
import Dosario.State

// The rows of DrugsState.results that a result layout shows: the first DrugsState.resultLimit
// of them, in model order. The layouts build rows only for these, and only as they scroll into
// view; the others take no room. Rows keep following the model in place.
DelegateModel {
    id: root

    model: DrugsState.results
    groups: [
        DelegateModelGroup {
            id: shown
            name: "shown"
        }
    ]
    filterOnGroup: "shown"

    // The shown rows changed (after the view has been told).
    signal shownChanged()

    // The shown rows are always a leading run of the model: grow or shrink it at its end.
    function update() {
        const wanted = Math.max(0, Math.min(DrugsState.resultLimit, root.items.count))
        if (shown.count < wanted)
            root.items.addGroups(shown.count, wanted - shown.count, "shown")
        else if (shown.count > wanted)
            root.items.removeGroups(wanted, shown.count - wanted, "shown")
        else
            return
        root.shownChanged()
    }

    readonly property Connections limitWatch: Connections {
        target: DrugsState
        function onResultLimitChanged() { root.update() }
    }
    readonly property Connections countWatch: Connections {
        target: root.items
        function onCountChanged() { root.update() }
    }

    Component.onCompleted: update()
}
