import QtQuick
import Dosario.Core

// One small bar of a supply column's stack.
Rectangle {
    radius: 1
    width: 14
    height: 3
    BoxLayout.fixedWidth: 14
    BoxLayout.fixedHeight: 3
}
