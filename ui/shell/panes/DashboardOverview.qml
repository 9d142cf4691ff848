import QtQuick
import Dosario.Widgets

// The home dashboard: a white card holding the under-construction notice, until the dashboard
// has content of its own.
Rectangle {
    id: root

    implicitWidth: placeholder.implicitWidth
    implicitHeight: placeholder.implicitHeight
    color: Colors.surface

    CardShadow {
        objectName: "dashboard-card-shadow"
        anchors.fill: card
        radius: 16
        blur: 16
        color: Colors.softShadow
    }

    Rectangle {
        id: card
        objectName: "dashboard-card"
        anchors.fill: parent
        radius: 16
        color: Colors.white
    }

    PlaceholderView {
        id: placeholder
        objectName: "dashboard-placeholder"
        anchors.fill: parent
        title: qsTranslate("DashboardOverview", "Dashboard")
    }
}
