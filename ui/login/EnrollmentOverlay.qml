pragma ComponentBehavior: Bound
import QtQuick
import Dosario.State
import Dosario.Widgets

// The enrollment dialog over the whole workspace: a dimming backdrop with `EnrollmentView`
// centred at 80 % of the host's size, wired to `EnrollmentState`. The host creates it while
// `EnrollmentState.active` is true and sizes it to itself.
Rectangle {
    id: root
    objectName: "backdrop"

    color: Colors.overlay53

    // The backdrop swallows clicks outside the card: they neither close nor cancel anything.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    EnrollmentView {
        id: view
        width: root.width * 0.8
        height: root.height * 0.8
        x: (root.width - root.width * 0.8) / 2
        y: (root.height - root.height * 0.8) / 2

        // Linked both ways with the global; the global's value wins when the link is made.
        enrolling: EnrollmentState.enrolling
        statusText: EnrollmentState.statusText
        statusSerial: EnrollmentState.statusSerial
        onEnrollingChanged: {
            if (EnrollmentState.enrolling !== enrolling)
                EnrollmentState.enrolling = enrolling;
        }
        onStatusTextChanged: {
            if (EnrollmentState.statusText !== statusText)
                EnrollmentState.statusText = statusText;
        }

        onEnrollClicked: EnrollmentState.enrollRequested()
        onCancelClicked: {
            EnrollmentState.active = false;
            EnrollmentState.activeStateChanged(false);
        }
    }
}
