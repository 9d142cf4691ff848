pragma Singleton
import QtQuick

// The palette of the standard style as the screens read it; follows the system's colour scheme.
QtObject {
    id: theme

    readonly property SystemPalette system: SystemPalette { colorGroup: SystemPalette.Active }
    // "dark", "light" or "unknown", read from the platform palette.
    readonly property string colorScheme: system.window.hslLightness < 0 ? "unknown"
        : (system.window.hslLightness < 0.5 ? "dark" : "light")
    readonly property bool dark: colorScheme === "dark"
    readonly property color background: dark ? "#1c1c1c" : "#fafafa"
    readonly property color foreground: dark ? "#ffffff" : "#e6000000"
    readonly property color accent: dark ? "#60cdff" : "#005fb8"
    readonly property color accentStrong: "#0078d4"
    readonly property color accentForeground: dark ? "#000000" : "#ffffff"
    // The control border is a vertical gradient: white at alpha 0x14 down to 90.67 %, then black.
    readonly property color controlBorderTop: "#14ffffff"
    readonly property color controlBorderBottom: dark ? "#24000000" : "#66000000"
    readonly property real controlBorderStop: 0.9067
    readonly property color selectionBackground: accent
    readonly property color selectionForeground: accentForeground
    readonly property color textColor: foreground

    // Meanings that several screens share, from the palette.
    readonly property color textPrimary: Colors.slate800      // titles and names
    readonly property color textSecondary: Colors.slate500    // instructions, roles, status lines
    readonly property color border: Colors.slate200           // card and frame outlines
    readonly property color danger: Colors.errorRed           // error lines
    readonly property color dangerText: Colors.red700         // error text on light surfaces
    readonly property color textOnDark: Colors.white          // text on dark grey rows
    readonly property color success: Colors.green500          // a verified face's frame
    readonly property color successText: Colors.green600      // a verified face's status line
}
