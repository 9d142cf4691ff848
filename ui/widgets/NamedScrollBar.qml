import QtQuick
import QtQuick.Controls

// A scroll bar that assistive technology knows by its orientation: "Desplazamiento vertical" or
// "Desplazamiento horizontal". Every scroll bar of the screens is one (RoomScrollBar,
// SidewaysScrollBar and NamedScrollView build on it). As needed (the default policy), it is shown
// only while its view's content does not fit, and the style draws its handle only while it is in
// use (pressed, hovered, its view moving); a bar that draws nothing is neither in the
// accessibility tree nor reported showing (src/gui/ui/access/drawn_children.*).
ScrollBar {
    visible: policy === ScrollBar.AlwaysOn || (policy === ScrollBar.AsNeeded && size < 1.0)
    Accessible.name: vertical ? qsTranslate("NamedScrollBar", "Desplazamiento vertical")
                              : qsTranslate("NamedScrollBar", "Desplazamiento horizontal")
}
