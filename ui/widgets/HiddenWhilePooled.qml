import QtQuick

// The rule of every list that reuses its rows (`reuseItems`): a row waiting in the list's pool is
// hidden, and shown again when the list takes it back for an entry. A pooled row keeps its place
// and the texts of its last entry; the list only stops drawing it, so without this it would stay
// in the accessibility tree, reported as showing, and in the Tab chain. Each such list's delegate
// holds one, naming itself: `HiddenWhilePooled { row: root }`; the row's own `visible` is left
// to this rule.
QtObject {
    id: root

    required property Item row

    readonly property Connections pool: Connections {
        target: root.row.ListView
        function onPooled() {
            root.row.visible = false
        }
        function onReused() {
            root.row.visible = true
        }
    }
}
