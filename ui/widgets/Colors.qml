pragma Singleton
import QtQuick

// The palette: named colours of the screens, written #AARRGGBB where they carry an alpha.
QtObject {
    readonly property color white: "#ffffff"
    readonly property color black: "#000000"
    readonly property color backdrop: "#80000000"       // black at 50 %
    readonly property color shadow: "#33000000"         // black at 20 %
    readonly property color overlay40: "#66000000"      // black at 40 %
    readonly property color overlay53: "#88000000"      // black at alpha 0x88 (53 %)
    readonly property color transparent: "#00000000"

    readonly property color surface: "#f8f9fa"
    readonly property color slate50: "#f8fafc"
    readonly property color slate100: "#f1f5f9"
    readonly property color slate200: "#e2e8f0"
    readonly property color slate300: "#cbd5e1"
    readonly property color slate400: "#94a3b8"
    readonly property color slate500: "#64748b"
    readonly property color slate600: "#475569"
    readonly property color slate700: "#334155"
    readonly property color slate800: "#1e293b"
    readonly property color slate900: "#0f172a"
    readonly property color brand: "#0d2a2a"
    readonly property color brandTint: "#0d0d2a2a"     // brand at alpha 0.05
    readonly property color red500: "#ef4444"
    readonly property color softShadow: "#08000000"    // black at alpha 8/255
    readonly property color menuShadow: "#15000000"    // black at alpha 0x15
    readonly property color panelShadow: "#05000000"   // black at alpha 5/255

    // The medicines catalogue: accent, status badges and the result toolbar's tint.
    readonly property color violet50: "#f5f3ff"
    readonly property color violet600: "#7c3aed"
    readonly property color green500: "#22c55e"
    readonly property color emerald50: "#ecfdf5"
    readonly property color emerald600: "#059669"
    readonly property color red50: "#fef2f2"
    readonly property color red100: "#fee2e2"
    readonly property color red600: "#dc2626"
    readonly property color redTint20: "#33ff0000"     // red at alpha 0x33

    // Tints of the sidebar's module tiles and avatar.
    readonly property color mint: "#b2e7d5"
    readonly property color lavender: "#c5c5f9"
    readonly property color lime: "#d5e7b2"
    readonly property color rose: "#f9c5c5"

    readonly property color white20: "#33ffffff"       // white at opacity 0.2
    readonly property color blue500: "#3b82f6"
    readonly property color blue500Half: "#803b82f6"   // blue500 at alpha 0x80
    readonly property color green600: "#16a34a"
    readonly property color orange300: "#fdba74"
    readonly property color orange500: "#f97316"
    readonly property color orange600: "#ea580c"
    readonly property color emerald100: "#d1fae5"
    readonly property color emerald500: "#10b981"
    readonly property color emerald800: "#065f46"
    readonly property color green800: "#166534"
    readonly property color red800: "#991b1b"
    readonly property color errorRed: "#ff0000"

    // Shared widgets: key-figure card, trend chart, state badge, table headers.
    readonly property color violet500: "#8b5cf6"
    readonly property color indigo600: "#4f46e5"
    readonly property color indigo800: "#3730a3"
    readonly property color red200: "#fecaca"
    readonly property color red300: "#fca5a5"
    readonly property color amber100: "#fef3c7"
    readonly property color amber500: "#f59e0b"
    readonly property color blue100: "#dbeafe"
    readonly property color tooltipShadow: "#1a000000"  // black at 10 %
    readonly property color controlShadow: "#0a000000"  // black at alpha 10/255
    readonly property color popupShadow: "#18000000"    // black at alpha 24/255
    readonly property color brandHighlight: "#1f0d2a2a" // brand at alpha 0.12

    // The orders screen: row tint, dragged-column shade, the proposals card's tinted boxes and the
    // paging bar's disabled arrows.
    readonly property color roseTint15: "#26f9c5c5"     // rose at 15 %
    readonly property color brandShade: "#0a0d2a2a"     // brand at 4 %
    readonly property color mintTint12: "#1fb2e7d5"     // mint at 12 %
    readonly property color mintTint20: "#33b2e7d5"     // mint at 20 %
    readonly property color mintTint40: "#66b2e7d5"     // mint at 40 %
    readonly property color lavenderTint12: "#1fc5c5f9" // lavender at 12 %
    readonly property color lavenderTint20: "#33c5c5f9" // lavender at 20 %
    readonly property color lavenderTint40: "#66c5c5f9" // lavender at 40 %
    readonly property color surface60: "#99f8f9fa"      // surface at 60 %
    readonly property color surfaceHalf: "#7ff8f9fa"    // surface at 50 %
    readonly property color slate200Faint: "#4ce2e8f0"  // slate200 at 30 %

    // Proposal workspace
    readonly property color workspaceShadow: "#44000000" // black at alpha 0x44
    readonly property color brandHover: "#1a4040"
    readonly property color slate200Half: "#80e2e8f0"    // slate200 at 50 %
    readonly property color brandTint10: "#1a0d2a2a"     // brand at 10 %
    readonly property color brandTint8: "#140d2a2a"      // brand at 8 %
    readonly property color brandSelection: "#0c0d2a2a"  // brand at alpha 12/255
    readonly property color popupShadowFaint: "#10000000" // black at alpha 0x10, under small pop-ups
    readonly property color dragShadow: "#24000000"      // black at alpha 0x24

    // Products list
    readonly property color yellow500: "#eab308"
    readonly property color amber50: "#fffbeb"
    readonly property color amber600: "#d97706"
    readonly property color amber700: "#b45309"
    readonly property color emerald700: "#047857"
    readonly property color red700: "#b91c1c"
    readonly property color green100: "#dcfce7"
    readonly property color green300: "#86efac"
    readonly property color slate100Tint30: "#4cf1f5f9" // slate100 at 30 %
    readonly property color exportMenuShadow: "#22000000" // black at alpha 0x22
    readonly property color previewShadow: "#4d000000"  // black at alpha 0x4D

    // Stock registration
    readonly property color emeraldFlat: "#2ecc71"
    readonly property color grey20: "#333333"           // grey at 20 % lightness
    readonly property color grey33: "#555555"
    readonly property color grey53: "#888888"
    readonly property color grey80: "#cccccc"
    readonly property color sky300: "#7dd3fc"           // a date readable on grey20 (7.5 : 1)

    // Sales performance
    readonly property color indigo50: "#eef2ff"
    readonly property color indigo100: "#e0e7ff"
    readonly property color indigo400: "#818cf8"
    readonly property color blue900: "#1e3a8a"

    // Proposal workspace extras
    readonly property color red500Tint8: "#14ef4444"      // red500 at alpha 20/255
    readonly property color teal500: "#00a896"
    readonly property color teal600: "#00887a"
    readonly property color blue100Tint70: "#b2dbeafe"   // blue100 at 70 %
    readonly property color amber100Tint70: "#b2fef3c7"  // amber100 at 70 %
    readonly property color red100Tint70: "#b2fee2e2"    // red100 at 70 %

    // Sign-in: the password field, the buttons and the account strip's scroll bar of the sign-in
    // panel, drawn with plain items in the desktop controls' colours.
    readonly property color signInButtonBottom: "#ebebeb"      // gradient end of a button
    readonly property color signInButtonHoverBottom: "#f5f5f5" // gradient end under the pointer
    readonly property color signInButtonDown: "#d2d2d2"        // a button held down
    readonly property color signInOutline: "#ababab"           // button and field outline
    readonly property color signInOutlineDisabled: "#c4c4c4"   // outline of a disabled button
    readonly property color signInInnerLine: "#1effffff"       // white at 12 %, inner edge
    readonly property color signInTopShadow: "#12000000"       // black at 7 %, field's top edge
    readonly property color signInFocusOutline: "#26709e"      // outline with keyboard focus
    readonly property color signInFocusRing: "#2826709e"       // focus outline at 16 %
    readonly property color signInSelection: "#308cc6"         // selected text's background
    readonly property color signInDisabledText: "#bebebe"
    readonly property color signInDisabledBase: "#efefef"      // a disabled field's background
    readonly property color signInScrollHandle: "#b8b8b8"
    readonly property color signInScrollHandlePressed: "#9f9f9f"

    // Product detail
    readonly property color roseTint20: "#33f9c5c5"     // rose at 20 %

    // Product stock cards and price lists
    readonly property color limeTint20: "#33d5e7b2"     // lime at 20 %

    // Indicator detail dialog
    readonly property color indicatorDialogShadow: "#20000000" // black at alpha 0x20

    // Chart list and stock chart
    readonly property color gray400Faded: "#999ca3af"   // #9ca3af at 60 %, the comparison line
}
