pragma Singleton
import QtQuick

// The period chosen in the product analytics' date-range pop-up.
QtObject {
    property string periodLabel: "Últimos 7 días"
}
