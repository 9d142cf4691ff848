import QtQuick
import Dosario.Core
import Dosario.Widgets

// The drop-down box of a column filter: the filter's current text and a "▼" in a 28 px frame.
// A click opens the options under the box (replacing a pop-up it opened before); a choice is
// reported as `optionChosen` and then closes the pop-up. The keyboard focus that the pop-up gives
// back as it closes goes to the box's text, which stands for the box for assistive technology.
FocusScope {
    id: root

    property string currentValue: ""
    // The column's heading: the pop-up of options is known by it.
    property string title: ""
    property real valueFontSize: 12
    // The options and the look of their rows (see TableHeaderFilterPopup).
    property var options: []
    property bool keyed: false
    property real rowHeight: 30
    property real labelFontSize: 12
    property real popupWidth: width
    property real popupHeight: Math.min(32 * optionCount + 8, 160)
    property int optionCount: 0
    // The pop-up this box opened and that may still be open.
    property TableHeaderFilterPopup openPopup: null

    signal optionChosen(string value)

    implicitWidth: row.implicitWidth
    implicitHeight: 28
    BoxLayout.fixedHeight: 28
    BoxLayout.minimumWidth: row.minimumWidth

    function openOptions() {
        const popup = popupComponent.createObject(root)
        if (openPopup !== null) {
            const earlier = openPopup
            openPopup = null
            earlier.close()
        }
        popup.open()
        openPopup = popup
    }

    // Closes the pop-up through the kept handle, if one is kept.
    function closeOptions() {
        const popup = openPopup
        openPopup = null
        if (popup !== null)
            popup.close()
    }

    // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Component {
        id: popupComponent

        TableHeaderFilterPopup {
            id: popup
            width: root.popupWidth
            height: root.popupHeight
            options: root.options
            keyed: root.keyed
            accessibleName: root.title
            rowHeight: root.rowHeight
            labelFontSize: root.labelFontSize
            onPicked: value => {
                root.optionChosen(value)
                root.closeOptions()
            }
            onClosed: popup.destroy()
        }
    }
    // qmllint enable unqualified

    CardShadow {
        y: 1
        width: root.width
        height: 28
        radius: 6
        blur: 2
        color: Colors.controlShadow
    }

    Rectangle {
        objectName: "cell-frame"
        width: root.width
        height: 28
        color: Colors.white
        border.width: 1.5
        border.color: touch.containsMouse ? Colors.brand : Colors.slate400
        radius: 6

        BoxLayout {
            id: row
            objectName: "value-row"
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 8
            rightPadding: 8
            spacing: 6

            Text {
                objectName: "value-text"
                focus: true
                text: root.currentValue
                textFormat: Text.PlainText
                font.pixelSize: root.valueFontSize
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                BoxLayout.horizontalStretch: 1
                BoxLayout.minimumWidth: 0
                BoxLayout.fixedHeight: 28
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "dropdown-arrow"
                text: "▼"
                font.pixelSize: 9
                color: Colors.slate500
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 28
                Accessible.role: Accessible.StaticText
                Accessible.name: AccessibleLabels.dropdownArrow
            }
        }
    }

    MouseArea {
        id: touch
        objectName: "cell-touch-area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.openOptions()
    }
}
