import QtQuick
import QtQuick.Controls

// A scroll bar that assistive technology knows by its orientation: "Desplazamiento vertical" or
// "Desplazamiento horizontal". Every scroll bar of the screens is one (RoomScrollBar,
// SidewaysScrollBar and NamedScrollView build on it).
ScrollBar {
    Accessible.name: vertical ? qsTranslate("NamedScrollBar", "Desplazamiento vertical")
                              : qsTranslate("NamedScrollBar", "Desplazamiento horizontal")
}
