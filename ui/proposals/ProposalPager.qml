pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The pager under the proposal table: which lines of how many are shown ("21 - 23 (23)"), the
// rows-per-page box that opens PageSizePopup, and "‹", the page buttons and "›". It keeps no
// paging state: it reads OrderingState and asks for pages through its callbacks, whose handlers
// clamp the page.
Rectangle {
    id: root

    readonly property int page: OrderingState.proposalPage
    readonly property int size: OrderingState.proposalPageSize
    readonly property int total: OrderingState.proposalTotalLines
    readonly property int pages: OrderingState.proposalTotalPages
    readonly property bool canGoBack: page >= 2
    readonly property bool canGoForward: page < pages
    readonly property string rangeText: {
        const first = total < 1 ? 0 : (page - 1) * size + 1
        const last = Math.min(page * size, total)
        return first + " - " + last + " (" + total + ")"
    }
    // The rows-per-page pop-up on show, if any.
    property PageSizePopup sizePopup: null

    function showSizePopup() {
        if (sizePopup !== null) {
            sizePopup.close()
            sizePopup = null
        }
        const popup = sizePopupComponent.createObject(sizeSelector)
        popup.closed.connect(() => {
            if (root !== null && root.sizePopup === popup)
                root.sizePopup = null
            popup.destroy()
        })
        sizePopup = popup
        popup.open()
    }

    // A page step, kept inside the int range.
    function step(delta: int): int {
        return Math.max(-2147483648, Math.min(2147483647, page + delta))
    }

    height: 48
    radius: 4
    color: Colors.white
    border.width: 1
    border.color: Colors.slate200

    Component {
        id: sizePopupComponent
        PageSizePopup {}
    }

    component ArrowButton: Rectangle {
        id: arrow
        property alias label: arrowLabel.text
        property bool active: false
        signal clicked()

        width: 28
        height: 28
        radius: 4
        color: arrowTouch.containsMouse && active ? Colors.slate100 : Colors.transparent
        BoxLayout.fixedWidth: 28
        BoxLayout.fixedHeight: 28

        Text {
            id: arrowLabel
            x: (28 - width) / 2
            y: (28 - height) / 2
            font.family: "Segoe UI"
            font.pixelSize: 11
            font.weight: 700
            color: arrow.active ? Colors.brand : Colors.slate400
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: arrowTouch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: arrow.active ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: arrow.clicked()
        }
    }

    BoxLayout {
        objectName: "pager-row"
        y: 10
        width: root.width
        height: 28
        orientation: Qt.Horizontal
        alignment: BoxLayout.Stretch
        leftPadding: 16
        rightPadding: 16

        BoxLayout {
            objectName: "pager-range-group"
            orientation: Qt.Horizontal
            alignment: BoxLayout.Start
            spacing: 24
            BoxLayout.fixedHeight: 28

            NoticeText {
                objectName: "pager-range-text"
                height: 28
                text: root.rangeText
                font.family: "Segoe UI"
                font.pixelSize: 11
                font.weight: 700
                color: Colors.brand
                verticalAlignment: Text.AlignVCenter
            }

            BoxLayout {
                id: sizeSelector
                objectName: "page-size-selector"
                orientation: Qt.Horizontal
                alignment: BoxLayout.Center
                spacing: 8
                BoxLayout.fixedHeight: 28

                Rectangle {
                    objectName: "page-size-box"
                    width: 64
                    height: 28
                    radius: 4
                    color: Colors.white
                    border.width: 1
                    border.color: Colors.slate200
                    BoxLayout.fixedWidth: 64
                    BoxLayout.fixedHeight: 28

                    BoxLayout {
                        width: 64
                        height: 28
                        orientation: Qt.Horizontal
                        alignment: BoxLayout.SpaceBetween
                        leftPadding: 8
                        rightPadding: 8

                        Text {
                            objectName: "page-size-value"
                            height: 28
                            text: String(root.size)
                            font.family: "Segoe UI"
                            font.pixelSize: 11
                            font.weight: 600
                            color: Colors.slate800
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        Text {
                            objectName: "page-size-arrow"
                            height: 28
                            text: "▼"
                            font.family: "Segoe UI"
                            font.pixelSize: 8
                            color: Colors.slate500
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    MouseArea {
                        objectName: "page-size-touch"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.showSizePopup()
                    }
                }
            }
        }

        BoxLayout {
            objectName: "page-nav-group"
            orientation: Qt.Horizontal
            alignment: BoxLayout.End
            spacing: 6
            BoxLayout.fixedHeight: 28

            ArrowButton {
                objectName: "previous-page-button"
                label: "‹"
                active: root.canGoBack
                onClicked: {
                    if (root.canGoBack)
                        OrderingState.goToProposalPage(root.step(-1))
                }
            }

            Repeater {
                objectName: "page-buttons"
                model: OrderingState.proposalPages

                ProposalPageButton {}
            }

            ArrowButton {
                objectName: "next-page-button"
                label: "›"
                active: root.canGoForward
                onClicked: {
                    if (root.canGoForward)
                        OrderingState.goToProposalPage(root.step(1))
                }
            }
        }
    }
}
