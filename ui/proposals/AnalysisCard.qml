import QtQuick
import Dosario.Widgets

// The look every card of the analysis dashboard shares: a light grey rounded box with a border.
Rectangle {
    color: Colors.surface
    border.width: 1
    border.color: Colors.slate200
    radius: 8
}
