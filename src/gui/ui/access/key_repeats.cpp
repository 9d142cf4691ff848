#include "gui/ui/access/key_repeats.hpp"

#include <QGuiApplication>

// Last: X11's headers define names that Qt's use (KeyPress, None, Bool).
#include <X11/XKBlib.h>

namespace dosario::gui {

void report_repeats_as_presses() {
    static bool asked = false;
    if (asked || qGuiApp == nullptr) return;
    asked = true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) return;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
}

}  // namespace dosario::gui
