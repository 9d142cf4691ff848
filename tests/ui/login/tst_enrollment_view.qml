import QtQuick
import QtTest
import Dosario.State
import Dosario.Login

Item {
    id: host
    width: 1000
    height: 800

    Component {
        id: overlayComponent
        EnrollmentOverlay {
            width: host.width
            height: host.height
        }
    }

    SignalSpy {
        id: enrollSpy
        target: EnrollmentState
        signalName: "enrollRequested"
    }

    Connections {
        id: activeWatch
        target: EnrollmentState
        property var seen: []
        function onActiveStateChanged(active) {
            // The flag is already cleared when the callback runs.
            seen.push([active, EnrollmentState.active]);
        }
    }

    TestCase {
        name: "EnrollmentView"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            const kids = item.children;
            for (let i = 0; i < kids.length; ++i) {
                const found = findNamed(kids[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function init() {
            EnrollmentState.active = true;
            EnrollmentState.enrolling = false;
            EnrollmentState.statusText = "Alinee su rostro con la cámara";
            enrollSpy.clear();
            activeWatch.seen = [];
        }

        function makeOverlay() {
            const overlay = createTemporaryObject(overlayComponent, host);
            verify(overlay);
            waitForRendering(overlay);
            return overlay;
        }

        function test_card_is_centred_at_eighty_percent() {
            const overlay = makeOverlay();
            verify(Qt.colorEqual(overlay.color, "#88000000"));
            const card = findNamed(overlay, "card");
            compare(card.width, 800);
            compare(card.height, 640);
            compare(card.x, 100);
            compare(card.y, 80);
            compare(findNamed(card, "preview-frame").height, 320);
            compare(findNamed(card, "preview-frame").width, 800 - 48);
            compare(findNamed(card, "button-row").height, 44);
            const cancel = findNamed(card, "cancel-button");
            const enroll = findNamed(card, "enroll-layer");
            compare(cancel.width, 160);
            compare(enroll.width, 200);
            compare(cancel.x, (800 - 48 - 376) / 2);
            compare(enroll.x, cancel.x + 176);
            host.width = 500;
            compare(card.width, 400);
            compare(card.x, 50);
            compare(cancel.width, 160);
            host.width = 1000;
        }

        function test_enroll_click_and_running_state() {
            const overlay = makeOverlay();
            const label = findNamed(overlay, "enroll-label");
            const button = findNamed(overlay, "enroll-button");
            compare(label.text, "Capturar y Enrolar");
            verify(Qt.colorEqual(button.color, "#f97316"));
            mouseMove(findNamed(overlay, "enroll-touch"), 20, 20);
            tryVerify(() => Qt.colorEqual(button.color, "#ea580c"));
            mouseClick(findNamed(overlay, "enroll-touch"));
            compare(enrollSpy.count, 1);
            // The code's handler sets the running state.
            EnrollmentState.enrolling = true;
            EnrollmentState.statusText = "Iniciando registro de Passkey...";
            compare(label.text, "Enrolando...");
            verify(Qt.colorEqual(button.color, "#fdba74"));
            compare(findNamed(overlay, "enroll-layer").opacity, 0.8);
            compare(findNamed(overlay, "status-text").text, "Iniciando registro de Passkey...");
            mouseClick(findNamed(overlay, "enroll-touch"));
            compare(enrollSpy.count, 1);
            EnrollmentState.statusText = "¡Passkey registrado con éxito!";
            EnrollmentState.enrolling = false;
            compare(label.text, "Capturar y Enrolar");
            compare(findNamed(overlay, "status-text").text, "¡Passkey registrado con éxito!");
        }

        function test_cancel_clears_flag_before_reporting() {
            EnrollmentState.enrolling = true;
            const overlay = makeOverlay();
            const cancel = findNamed(overlay, "cancel-button");
            verify(Qt.colorEqual(cancel.color, "#ffffff"));
            mouseMove(findNamed(overlay, "cancel-touch"), 10, 10);
            tryVerify(() => Qt.colorEqual(cancel.color, "#f1f5f9"));
            mouseClick(findNamed(overlay, "cancel-touch"));
            compare(EnrollmentState.active, false);
            compare(activeWatch.seen.length, 1);
            compare(activeWatch.seen[0][0], false);
            compare(activeWatch.seen[0][1], false);
            // Cancelling leaves the running flag and the status alone.
            compare(EnrollmentState.enrolling, true);
            compare(EnrollmentState.statusText, "Alinee su rostro con la cámara");
        }

        function test_reopened_view_shows_current_global_state() {
            EnrollmentState.enrolling = true;
            EnrollmentState.statusText = "Error: rechazado";
            const overlay = makeOverlay();
            compare(findNamed(overlay, "enroll-label").text, "Enrolando...");
            compare(findNamed(overlay, "status-text").text, "Error: rechazado");
            compare(findNamed(overlay, "status-text").textFormat, Text.PlainText);
        }

        function test_backdrop_click_does_nothing() {
            const overlay = makeOverlay();
            mouseClick(overlay, 10, 10);
            compare(EnrollmentState.active, true);
            compare(activeWatch.seen.length, 0);
            compare(enrollSpy.count, 0);
        }
    }
}
