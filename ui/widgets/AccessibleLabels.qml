pragma Singleton
import QtQuick

// Fixed accessible labels of parts that several screens build: reported as they are, in every
// language (the shown text of these parts never changes, or is a symbol).
QtObject {
    // The arrow of a drop-down box and of a collapsed section.
    readonly property string dropdownArrow: "▼"
    readonly property string arrowUp: "▲"
    readonly property string arrowDown: "▼"
    // The tick of a checked entry.
    readonly property string checkMark: "✓"
    // U+26A0 followed by the emoji variation selector U+FE0F.
    readonly property string warningSign: "\u26a0\ufe0f"
    // The two entries of the medicines catalogue's export menu.
    readonly property string excelExport: "Excel (.xlsx)"
    readonly property string pdfExport: "PDF (.pdf)"

    // The sort arrow of a column sorted in the given direction.
    function sortArrow(ascending: bool): string {
        return ascending ? arrowUp : arrowDown
    }
}
