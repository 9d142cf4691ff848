import QtQuick

// Stands in for the product detail form in the screen's tests.
Item {
    objectName: "detail-stand-in"
}
