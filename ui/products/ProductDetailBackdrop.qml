import QtQuick
import Dosario.State
import Dosario.Widgets

// The dimming layer under the product detail form: covers the whole products screen and closes
// the detail on a click (the selected product stays as it was).
MouseArea {
    objectName: "backdrop-touch"

    Rectangle {
        objectName: "backdrop-tint"
        anchors.fill: parent
        color: Colors.overlay40
    }

    onClicked: ProductsState.detailOpen = false
}
