import QtQuick
import QtTest
import Dosario.Login

Item {
    id: host
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "UserAvatar"
        when: windowShown

        Component {
            id: tileComponent
            UserAvatar {
            }
        }

        SignalSpy {
            id: clickSpy
            signalName: "clicked"
        }

        function findNamed(item, name) {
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

        function makeTile(props) {
            const tile = createTemporaryObject(tileComponent, host, props);
            verify(tile);
            waitForRendering(tile);
            return tile;
        }

        function test_role_label_and_colour_data() {
            return [{
                    "tag": "admin",
                    "role": "admin",
                    "label": "Administrador",
                    "colour": "#3b82f6"
                }, {
                    "tag": "pharmacist",
                    "role": "pharmacist",
                    "label": "Farmacéutico",
                    "colour": "#8b5cf6"
                }, {
                    "tag": "clerk",
                    "role": "clerk",
                    "label": "Auxiliar",
                    "colour": "#22c55e"
                }, {
                    "tag": "unknown role shown as is",
                    "role": "Gerente",
                    "label": "Gerente",
                    "colour": "#22c55e"
                }, {
                    "tag": "case matters",
                    "role": "Admin",
                    "label": "Admin",
                    "colour": "#22c55e"
                }, {
                    "tag": "empty",
                    "role": "",
                    "label": "",
                    "colour": "#22c55e"
                }];
        }

        function test_role_label_and_colour(data) {
            const tile = makeTile({
                    "role": data.role,
                    "username": "lucia"
                });
            compare(findNamed(tile, "role-line").text, data.label);
            const circle = findNamed(tile, "circle");
            verify(Qt.colorEqual(circle.color, data.colour), "fill " + circle.color);
            verify(Qt.colorEqual(circle.border.color, data.colour), "ring " + circle.border.color);
            const glow = findNamed(tile, "glow");
            fuzzyCompare(glow.color.a, 0.4, 0.01);
            verify(Qt.colorEqual(Qt.rgba(glow.color.r, glow.color.g, glow.color.b, 1), data.colour));
        }

        function test_display_name_data() {
            return [{
                    "tag": "sample account",
                    "username": "lucia",
                    "shown": "Lucía Ferrer"
                }, {
                    "tag": "test account",
                    "username": "test",
                    "shown": "Administrador"
                }, {
                    "tag": "capital letter is another name",
                    "username": "Lucia",
                    "shown": "Lucia"
                }, {
                    "tag": "unknown account",
                    "username": "mgarcia",
                    "shown": "mgarcia"
                }, {
                    "tag": "markup stays text",
                    "username": "<b>x</b>",
                    "shown": "<b>x</b>"
                }, {
                    "tag": "empty",
                    "username": "",
                    "shown": ""
                }];
        }

        function test_display_name(data) {
            const tile = makeTile({
                    "role": "clerk",
                    "username": data.username
                });
            const line = findNamed(tile, "name-line");
            compare(line.text, data.shown);
            compare(line.textFormat, Text.PlainText);
        }

        function test_long_name_is_elided() {
            const tile = makeTile({
                    "role": "clerk",
                    "username": "un_nombre_de_cuenta_larguisimo_que_no_cabe"
                });
            const line = findNamed(tile, "name-line");
            compare(line.width, 160);
            verify(line.truncated);
        }

        function test_click_on_picture_area_only() {
            const tile = makeTile({
                    "role": "admin",
                    "username": "tomas"
                });
            clickSpy.target = tile;
            clickSpy.clear();
            // A corner of the 140 x 140 area, outside the circle, still counts.
            mouseClick(findNamed(tile, "avatar-area"), 3, 3);
            compare(clickSpy.count, 1);
            // The text lines are not clickable.
            const name = findNamed(tile, "name-line");
            mouseClick(name, name.width / 2, name.height / 2);
            compare(clickSpy.count, 1);
        }

        function test_hover_thickens_ring_and_press_dims() {
            const tile = makeTile({
                    "role": "admin",
                    "username": "tomas"
                });
            const area = findNamed(tile, "avatar-area");
            const circle = findNamed(tile, "circle");
            compare(circle.border.width, 2);
            mouseMove(area, 70, 70);
            tryCompare(circle.border, "width", 4);
            tryCompare(findNamed(tile, "glow"), "radius", 16);
            mousePress(area, 70, 70);
            tryCompare(findNamed(tile, "press-fade"), "opacity", 0.8);
            mouseRelease(area, 70, 70);
            tryCompare(findNamed(tile, "press-fade"), "opacity", 1.0);
            mouseMove(tile, 150, 215);
            tryCompare(circle.border, "width", 2);
        }

        function test_block_is_centred_vertically() {
            const tile = makeTile({
                    "role": "admin",
                    "username": "tomas"
                });
            const area = findNamed(tile, "avatar-area");
            const column = findNamed(tile, "text-column");
            compare(area.x, 0);
            const top = area.y;
            const bottom = 220 - (column.y + column.height);
            verify(Math.abs(top - bottom) <= 1, top + " vs " + bottom);
        }
    }
}
