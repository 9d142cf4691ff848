pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The inventory pager: "Mostrando a - b de t productos" at the left; at the right the previous
// arrow, one button per entry of ProductsState.productPages and the next arrow. It keeps no
// state: an arrow asks ProductsState.goToPage for the neighbouring page when there is one.
BoxLayout {
    id: root
    objectName: "pager-bar"

    readonly property int page: ProductsState.currentPage
    readonly property int rows: ProductsState.rowsPerPage
    readonly property int total: ProductsState.totalCount
    readonly property real firstRow: total < 1 ? 0 : (page - 1) * rows + 1
    readonly property real lastRow: Math.min(Math.fround(page * rows), Math.fround(total))
    readonly property bool canGoBack: page >= 2
    readonly property bool canGoForward: page < ProductsState.totalPages

    // A page number as the pager asks for it: whole, saturated to the int range, NaN as 0.
    function pageArgument(value: real): int {
        if (isNaN(value))
            return 0
        return Math.max(-2147483648, Math.min(2147483647, Math.trunc(value)))
    }

    orientation: Qt.Horizontal
    alignment: BoxLayout.SpaceBetween

    // A 32 × 32 arrow; `active` says whether its click asks for a page.
    component ArrowButton: Rectangle {
        id: arrow

        property alias glyph: glyphText.text
        property bool active: false

        signal clicked()

        BoxLayout.fixedWidth: 32
        BoxLayout.fixedHeight: 32
        radius: 8
        color: touch.containsMouse && active ? Colors.slate100 : Colors.transparent

        Text {
            id: glyphText
            x: Math.fround((32 - width) * 0.5)
            y: Math.fround((32 - height) * 0.5)
            width: implicitWidth
            height: implicitHeight
            font.weight: 600
            color: arrow.active ? Colors.brand : Colors.slate500
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: arrow.active ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: arrow.clicked()
        }
    }

    NoticeText {
        objectName: "range-text"
        text: qsTranslate("ProductsView", "Mostrando ") + root.firstRow + " - " + root.lastRow
              + qsTranslate("ProductsView", " de ") + root.total
              + qsTranslate("ProductsView", " productos")
        font.pixelSize: 13
        color: Colors.slate500
        verticalAlignment: Text.AlignVCenter
    }

    BoxLayout {
        objectName: "page-buttons"
        orientation: Qt.Horizontal
        alignment: BoxLayout.End
        spacing: 8

        ArrowButton {
            objectName: "previous-page-button"
            glyph: "‹"
            active: root.canGoBack
            onClicked: {
                if (root.canGoBack)
                    ProductsState.goToPage(root.pageArgument(root.page - 1))
            }
        }

        Repeater {
            objectName: "page-button-repeater"
            model: ProductsState.productPages
            delegate: PageNumberButton {}
        }

        ArrowButton {
            objectName: "next-page-button"
            glyph: "›"
            active: root.canGoForward
            onClicked: {
                if (root.canGoForward)
                    ProductsState.goToPage(root.pageArgument(root.page + 1))
            }
        }
    }
}
