pragma Singleton
import QtQuick

// The period chosen in the sales performance screen's date-range pop-up.
QtObject {
    property string periodLabel: "Últimos 7 días"
}
