import QtQuick
import QtQuick.Templates as T

// Gives a pop-up (a Controls Popup, Menu, …) its name for assistive technology, `value`: its
// shown title, or without one what it is for. Assistive technology sees a pop-up's frame item, as
// a dialog or a menu; Qt 6.4 gives that frame no name of its own, and a pop-up takes no
// Accessible properties itself, so the name is bound on the frame.
Binding {
    required property T.Popup popup

    target: popup?.contentItem?.parent?.Accessible ?? null
    property: "name"
}
