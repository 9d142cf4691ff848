import QtQuick
import Dosario.State
import Dosario.Widgets

// The magnifier button of the inventory toolbar: a click opens the product search (the toolbar
// then shows the search box in its place). It only ever sets the flag; the box clears it.
Rectangle {
    id: root
    objectName: "search-button"

    implicitWidth: 28
    implicitHeight: 28
    radius: 8
    color: touch.containsMouse ? Colors.slate100 : Colors.transparent

    Image {
        objectName: "search-button-icon"
        x: 5
        y: 5
        width: 18
        height: 18
        source: "../assets/icons/search-glass.svg"
        sourceSize.width: 18
        sourceSize.height: 18
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTranslate("ProductsView", "Buscar")
    }

    MouseArea {
        id: touch
        objectName: "search-button-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: ProductsState.searchOpen = true
    }
}
