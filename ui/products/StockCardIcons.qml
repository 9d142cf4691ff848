pragma Singleton
import QtQml

// The outline drawings of the stock cards, as path commands on a 24 × 24 canvas.
QtObject {
    readonly property string packageIcon: "M 16.5 9.4 L 7.5 4.21 "
        + "M 12 22.08 L 12 12 L 3 6.92 L 3 17.08 Z M 12 12 L 21 6.92 L 21 17.08 L 12 22.08 Z "
        + "M12 22.08V12 M12 2L3 6.92 12 12 21 6.92 12 2z"
    readonly property string trendIcon: "M 23 6 L 13.5 15.5 L 8.5 10.5 L 1 18 M 17 6 L 23 6 L 23 12"
    readonly property string bellIcon: "M18 8A6 6 0 0 0 6 8c0 7-3 9-3 9h18s-3-2-3-9 "
        + "M13.73 21a2 2 0 0 1-3.46 0"
    readonly property string bagIcon: "M6 2L3 6v14a2 2 0 0 0 2 2h14a2 2 0 0 0 2-2V6l-3-4z "
        + "M 3 6 L 21 6 M16 10a4 4 0 0 1-8 0"
    readonly property string calendarIcon: "M 5 4 H 19 A 2 2 0 0 1 21 6 V 20 A 2 2 0 0 1 19 22 "
        + "H 5 A 2 2 0 0 1 3 20 V 6 A 2 2 0 0 1 5 4 Z M 16 2 V 6 M 8 2 V 6 M 3 10 H 21"
    // A flat line with one sharp spike down and one up: the pace of sales.
    readonly property string pulseIcon: "M 22 12 L 18 12 L 15 21 L 9 3 L 6 12 L 2 12"
}
