import QtQuick
import QtTest
import Dosario

TestCase {
    name: "Globals"

    function test_defaults() {
        compare(OrderingState.currentPage, 1)
        compare(OrderingState.providerOptions.count, 1)
    }
}
