import QtQuick
import QtTest
import Dosario.State
import Dosario.Login

Item {
    id: host
    width: 1000
    height: 700

    Component {
        id: viewComponent
        LoginView {
            width: host.width
            height: host.height
        }
    }

    ListModel {
        id: threeUsers
        ListElement {
            avatar: ""
            role: "admin"
            username: "test"
        }
        ListElement {
            avatar: ""
            role: "pharmacist"
            username: "lucia"
        }
        ListElement {
            avatar: ""
            role: "clerk"
            username: "tomas"
        }
    }

    ListModel {
        id: manyUsers
    }

    SignalSpy {
        id: loginSpy
        signalName: "login"
    }

    SignalSpy {
        id: biometricSpy
        target: BiometricState
        signalName: "activeStateChanged"
    }

    TestCase {
        id: testCase
        name: "LoginView"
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
            if (item.contentItem && item.contentItem !== item) {
                const found = findNamed(item.contentItem, name);
                if (found)
                    return found;
            }
            return null;
        }

        function makeView(props) {
            BiometricState.enabled = true;
            BiometricState.verified = false;
            const view = createTemporaryObject(viewComponent, host, props);
            verify(view);
            waitForRendering(view);
            loginSpy.target = view;
            loginSpy.clear();
            return view;
        }

        function openPanel(view, user) {
            view.username = user;
            view.selectedUser = user;
            view.userSelected = true;
            const panel = findNamed(view, "password-panel");
            verify(panel);
            waitForRendering(view);
            return panel;
        }

        function test_picker_shows_one_tile_per_user_and_pick_sets_three_values() {
            const view = makeView({
                    "users": threeUsers
                });
            verify(findNamed(view, "user-picker"));
            verify(!findNamed(view, "password-panel"));
            verify(findNamed(view, "user-tile-2"));
            verify(!findNamed(view, "user-tile-3"));
            const row = findNamed(view, "tile-row");
            compare(row.width, 3 * 160 + 2 * 16);
            compare(row.contentWidth, 3 * 160 + 2 * 16);
            const third = findNamed(view, "user-tile-2");
            mouseClick(findNamed(third, "avatar-area"), 70, 70);
            compare(view.username, "tomas");
            compare(view.selectedUser, "tomas");
            compare(view.userSelected, true);
            tryVerify(() => findNamed(view, "password-panel") !== null);
            verify(!findNamed(view, "user-picker"));
            compare(findNamed(view, "panel-title").text, "tomas");
        }

        // The tiles follow their rows: a click reads the account name the row has now.
        function test_tile_click_reads_the_row_at_click_time() {
            const view = makeView({
                    "users": threeUsers
                });
            threeUsers.setProperty(2, "username", "carmen");
            const third = findNamed(view, "user-tile-2");
            compare(third.username, "carmen");
            mouseClick(findNamed(third, "avatar-area"), 70, 70);
            threeUsers.setProperty(2, "username", "tomas");
            compare(view.username, "carmen");
            compare(view.selectedUser, "carmen");
            verify(view.userSelected);
        }

        function test_picker_error_line_comes_and_goes() {
            const view = makeView({
                    "users": threeUsers
                });
            verify(!findNamed(view, "picker-error"));
            const row = findNamed(view, "tile-box");
            const title = findNamed(view, "picker-title");
            const gapWithout = row.y - (title.y + title.height);
            compare(gapWithout, 24);
            view.loginError = "Error al intentar establecer la conexión.";
            const line = findNamed(view, "picker-error");
            verify(line);
            compare(line.text, "Error al intentar establecer la conexión.");
            verify(Qt.colorEqual(line.color, "#ff0000"));
            compare(line.textFormat, Text.PlainText);
            view.loginError = "";
            verify(!findNamed(view, "picker-error"));
        }

        function test_empty_picker_keeps_title() {
            const view = makeView({
                    "users": manyUsers
                });
            verify(findNamed(view, "picker-title"));
            compare(findNamed(view, "tile-box").height, 0);
            compare(findNamed(view, "tile-row").height, 0);
        }

        function test_many_accounts_scroll_instead_of_overflowing() {
            manyUsers.clear();
            for (let i = 0; i < 9; ++i)
                manyUsers.append({
                        "avatar": "",
                        "role": "clerk",
                        "username": "user" + i
                    });
            const view = makeView({
                    "users": manyUsers
                });
            const row = findNamed(view, "tile-row");
            compare(row.width, host.width - 40);
            compare(row.contentWidth, 9 * 160 + 8 * 16);
            verify(row.interactive);
            compare(row.x, 0);
            const bar = findNamed(view, "tile-scroll-bar-loader").item;
            verify(bar !== null, "a scroll bar while the tiles do not fit");
            // It lies over the strip's bottom edge, outside the scrolled content, and scrolls it.
            compare(bar.flickable, row);
            compare(bar.parent, row);
            compare(bar.y + bar.height, row.height);
            compare(bar.width, row.width);
            row.contentX = row.contentWidth - row.width;
            // The last tile can be reached and picked.
            const last = findNamed(view, "user-tile-8");
            waitForRendering(view);
            mouseClick(findNamed(last, "avatar-area"), 70, 70);
            compare(view.username, "user8");
            manyUsers.clear();
        }

        function test_few_accounts_are_centred() {
            const view = makeView({
                    "users": threeUsers
                });
            const box = findNamed(view, "tile-box");
            const row = findNamed(view, "tile-row");
            verify(!row.interactive);
            compare(box.width, host.width - 40);
            compare(row.width, 3 * 160 + 2 * 16);
            compare(row.x, (box.width - row.width) / 2);
            // The first tile starts at the row's left edge, the last ends at its right edge.
            compare(findNamed(view, "user-tile-0").mapToItem(row, 0, 0).x, 0);
            compare(findNamed(view, "user-tile-2").mapToItem(row, 160, 0).x, row.width);
            // Nothing scrolls, so no scroll bar exists.
            compare(findNamed(view, "tile-scroll-bar-loader").item, null);
        }

        // The tiles the view holds (shown ones; a list keeps a few hidden ones for reuse).
        function shownTiles(row) {
            const kids = row.contentItem.children;
            let shown = [];
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].visible && kids[i].objectName.startsWith("user-tile-"))
                    shown.push(kids[i]);
            }
            return shown;
        }

        function fillManyUsers(n) {
            manyUsers.clear();
            for (let i = 0; i < n; ++i)
                manyUsers.append({
                        "avatar": "",
                        "role": "clerk",
                        "username": "user" + i
                    });
        }

        // A long list makes only the tiles near the view, and every tile can still be brought into
        // view and picked: by the keys (once Tab has reached the strip), the wheel and the scroll
        // bar's value.
        function test_long_list_makes_the_tiles_in_view_and_reaches_every_one() {
            fillManyUsers(1000);
            const view = makeView({
                    "users": manyUsers
                });
            const picker = findNamed(view, "user-picker");
            const row = findNamed(view, "tile-row");
            compare(picker.tileCount, 1000);
            compare(row.contentWidth, 1000 * 176 - 16);
            verify(shownTiles(row).length < 20, shownTiles(row).length);
            keyClick(Qt.Key_Tab);
            verify(row.activeFocus, "Tab reaches the strip");
            const end = row.contentWidth - row.width;
            // Each key and where it leaves the strip; the ends stop it.
            const cases = [[Qt.Key_Right, 176], [Qt.Key_Right, 352], [Qt.Key_Left, 176],
                           [Qt.Key_PageDown, 176 + row.width], [Qt.Key_PageUp, 176],
                           [Qt.Key_Left, 0], [Qt.Key_Left, 0], [Qt.Key_End, end],
                           [Qt.Key_Right, end], [Qt.Key_Home, 0]];
            for (const [key, at] of cases) {
                keyClick(key);
                compare(row.contentX - row.originX, at, "key " + key);
            }
            // A plain wheel notch down moves the strip to the right by one tile, and back.
            mouseWheel(row, 100, 100, 0, -120);
            tryCompare(row, "contentX", row.originX + 176);
            mouseWheel(row, 100, 100, 0, 120);
            tryCompare(row, "contentX", row.originX);
            // The scroll bar's value scrolls the strip, within its ends.
            const bar = findNamed(view, "tile-scroll-bar-loader").item;
            compare(bar.maximumValue, end);
            bar.value = 500 * 176;
            compare(row.contentX - row.originX, 500 * 176);
            bar.value = end + 1000;
            compare(bar.value, end);
            compare(row.contentX - row.originX, end);
            waitForRendering(view);
            verify(shownTiles(row).length < 20, shownTiles(row).length);
            const last = findNamed(view, "user-tile-999");
            verify(last && last.visible, "the last tile is shown at the end");
            compare(last.mapToItem(row, 160, 0).x, row.width);
            mouseClick(findNamed(last, "avatar-area"), 70, 70);
            compare(view.username, "user999");
            verify(view.userSelected);
            manyUsers.clear();
        }

        // Tiles reused for other rows show those rows, and a click picks the row shown.
        function test_reused_tiles_follow_their_rows() {
            fillManyUsers(60);
            manyUsers.setProperty(40, "role", "admin");
            const view = makeView({
                    "users": manyUsers
                });
            const row = findNamed(view, "tile-row");
            row.contentX = row.originX + 40 * 176;
            waitForRendering(view);
            const tile = findNamed(view, "user-tile-40");
            verify(tile && tile.visible);
            compare(tile.username, "user40");
            compare(findNamed(tile, "role-line").text, "Administrador");
            compare(findNamed(tile, "name-line").text, "user40");
            mouseClick(findNamed(tile, "avatar-area"), 70, 70);
            compare(view.username, "user40");
            manyUsers.clear();
        }

        function test_enter_with_empty_password_does_nothing_button_sends_it() {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            const field = findNamed(view, "password-field");
            field.forceActiveFocus();
            keyClick(Qt.Key_Return);
            compare(loginSpy.count, 0);
            mouseClick(findNamed(view, "sign-in-button"));
            compare(loginSpy.count, 1);
            compare(loginSpy.signalArguments[0][0], "lucia");
            compare(loginSpy.signalArguments[0][1], "");
        }

        function test_enter_sends_and_password_is_not_kept() {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            const field = findNamed(view, "password-field");
            field.forceActiveFocus();
            for (const ch of "s3cret")
                keyClick(ch);
            compare(view.password, "s3cret");
            keyClick(Qt.Key_Return);
            compare(loginSpy.count, 1);
            compare(loginSpy.signalArguments[0][0], "lucia");
            compare(loginSpy.signalArguments[0][1], "s3cret");
            compare(view.password, "");
            compare(field.text, "");
        }

        function test_busy_state_disables_and_relabels() {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            const button = findNamed(view, "sign-in-button");
            const back = findNamed(view, "back-button");
            const field = findNamed(view, "password-field");
            compare(button.text, "Iniciar sesión");
            view.loginInProgress = true;
            compare(button.text, "Iniciando sesión...");
            verify(!button.enabled);
            verify(!back.enabled);
            verify(!field.enabled);
            mouseClick(button);
            compare(loginSpy.count, 0);
            view.loginInProgress = false;
            compare(button.text, "Iniciar sesión");
            verify(button.enabled && back.enabled && field.enabled);
        }

        // The two buttons share the 300 px row equally (146 + 8 + 146) whatever the sign-in
        // text says; a button whose text needs more keeps its own minimum width.
        function test_buttons_share_the_row_equally_data() {
            return [
                { tag: "idle", busy: false, backSize: 0, back: 146, signIn: 146 },
                { tag: "busy", busy: true, backSize: 0, back: 146, signIn: 146 },
                { tag: "wide back text", busy: false, backSize: 64, back: -1, signIn: -1 },
            ]
        }

        function test_buttons_share_the_row_equally(data) {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            const row = findNamed(view, "button-row");
            const back = findNamed(view, "back-button");
            const signIn = findNamed(view, "sign-in-button");
            if (data.backSize > 0)
                back.font.pixelSize = data.backSize;
            view.loginInProgress = data.busy;
            waitForRendering(view);
            row.forceLayout();
            compare(row.width, 300);
            compare(back.x, 0);
            compare(signIn.x, back.width + 8);
            compare(back.width + 8 + signIn.width, 300);
            if (data.back > 0) {
                compare(back.width, data.back);
                compare(signIn.width, data.signIn);
            } else {
                // The wide text keeps its own minimum; the other button takes the rest.
                compare(back.width, Math.ceil(back.implicitWidth));
                verify(back.width > 146);
                compare(signIn.width, 292 - back.width);
            }
        }

        function test_back_empties_user_and_password_and_keeps_error() {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            view.password = "abc";
            view.loginError = "Credenciales no válidas.";
            mouseClick(findNamed(view, "back-button"));
            compare(view.userSelected, false);
            compare(view.username, "");
            compare(view.password, "");
            compare(view.selectedUser, "lucia");
            compare(view.loginError, "Credenciales no válidas.");
            tryVerify(() => findNamed(view, "user-picker") !== null);
            compare(findNamed(view, "picker-error").text, "Credenciales no válidas.");
        }

        function test_panel_error_line_sits_between_instruction_and_field() {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            verify(!findNamed(view, "panel-error"));
            view.loginError = "<i>rechazado</i>";
            waitForRendering(view);
            const line = findNamed(view, "panel-error");
            verify(line);
            compare(line.width, 300);
            compare(line.textFormat, Text.PlainText);
            const loader = findNamed(view, "panel-error-loader");
            const instruction = findNamed(view, "panel-instruction");
            const field = findNamed(view, "password-field");
            tryVerify(() => loader.y > instruction.y && field.y > loader.y && loader.height > 0);
            view.loginError = "";
            verify(!findNamed(view, "panel-error"));
        }

        function test_camera_block_follows_its_flag() {
            const view = makeView({
                    "users": threeUsers
                });
            openPanel(view, "lucia");
            const block = findNamed(view, "camera-block");
            verify(block);
            const frame = findNamed(block, "camera-frame");
            compare(frame.x, 0);
            compare(frame.width, 160);
            compare(frame.height, 120);
            verify(Qt.colorEqual(frame.border.color, "#e2e8f0"));
            verify(findNamed(block, "scan-line"));
            const status = findNamed(block, "camera-status");
            compare(status.text, BiometricState.statusText);
            verify(Qt.colorEqual(status.color, "#64748b"));
            BiometricState.verified = true;
            verify(Qt.colorEqual(frame.border.color, "#22c55e"));
            verify(Qt.colorEqual(status.color, "#16a34a"));
            verify(!findNamed(block, "scan-line"));
            BiometricState.verified = false;
            verify(findNamed(block, "scan-line"));
            BiometricState.enabled = false;
            verify(!findNamed(view, "camera-block"));
            BiometricState.enabled = true;
            verify(findNamed(view, "camera-block"));
        }

        function test_biometric_hook_follows_the_panel_switch() {
            biometricSpy.clear();
            const view = makeView({
                    "users": threeUsers
                });
            // Once at creation, even though nothing changed.
            compare(biometricSpy.count, 1);
            compare(biometricSpy.signalArguments[0][0], false);
            compare(biometricSpy.signalArguments[0][1], "");
            compare(BiometricState.active, false);
            view.username = "ines";
            compare(biometricSpy.count, 1);
            view.userSelected = true;
            compare(biometricSpy.count, 2);
            compare(biometricSpy.signalArguments[1][0], true);
            compare(biometricSpy.signalArguments[1][1], "ines");
            compare(BiometricState.active, true);
            view.userSelected = true;
            view.username = "tomas";
            compare(biometricSpy.count, 2);
            view.userSelected = false;
            compare(biometricSpy.count, 3);
            compare(biometricSpy.signalArguments[2][0], false);
            compare(biometricSpy.signalArguments[2][1], "tomas");
            compare(BiometricState.active, false);
        }

        function test_panel_is_centred_in_the_view() {
            const view = makeView({
                    "users": threeUsers
                });
            const panel = openPanel(view, "lucia");
            compare(panel.parent.x, 20);
            compare(panel.parent.width, host.width - 40);
            const top = panel.parent.y - 20;
            const bottom = host.height - 20 - (panel.parent.y + panel.parent.height);
            verify(Math.abs(top - bottom) <= 1);
            const column = findNamed(view, "password-column");
            compare(column.width, 300);
            compare(column.x, Math.round((host.width - 40 - 300) / 2));
        }
    }
}
