// The sign-in screen's user picker on the main window (1280 x 800, signed out) with a long
// user list:
// - the first frame of the picker once the 1,000-user list arrives (the job that the list task
//   posts, from its start to the frame that shows the first tiles), next to a plain Qt Quick
//   ListView of the same tiles (`UserAvatar` over the same rows in the same row model, portraits
//   included) in a window of the same size, which makes the tiles in view in the same way
//   (goal: at most 2x, medians of the rounds; the picker also lays out and draws the rest of the
//   window);
// - the same with 10,000 users next to 1,000 (goal: at most 2x: the picker makes only the tiles
//   in view, so ten times the users cost about as much, 1.1 to 1.3 times; a picker that made a
//   tile per user would take ten times as long at the least);
// - a mouse click on a tile of the 1,000-user picker until the frame that shows the password
//   panel for that account (goal: at most 50 ms, median), next to the same click with 5 users
//   (the ratio is printed), and a click on "Volver" until the picker is drawn again (printed);
// - resident memory taken by the 1,000-user list over the 5-user one, the picker drawn
//   (goal: at most 4 MiB; the 10,000-user figure is printed).
//
// `bench_login_users <users>` measures only the first frame and the clicks for that many users,
// for a profiler (callgrind counts the same instructions whatever else the machine runs).

#include <unistd.h>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_input.hpp"
#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/handlers/auth_window_ui.hpp"
#include "gui/ui/models/row_models.hpp"
#include "gui/ui/qml_modules.hpp"
#include "gui/wire/auth_records.hpp"

using dosario::bench::click;
using dosario::bench::failed;
using dosario::bench::find_item;
using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr QSize kWindow{1280, 800};
constexpr int kRounds = 21;
constexpr int kClicks = 15;

// `n` accounts: the five demo accounts (they have portraits) first, then made-up ones.
std::vector<UserInfo> user_list(int n) {
    static const char* const demo[] = {"lucia", "tomas", "ines", "joaquin", "test"};
    static const char* const roles[] = {"pharmacist", "clerk", "admin"};
    std::vector<UserInfo> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back({i < 5 ? std::string(demo[i]) : "usuario" + std::to_string(i), roles[i % 3]});
    }
    return out;
}

double resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The picker's tile of row `index` when it exists and is shown.
QQuickItem* shown_tile(QQuickItem* root, int index) {
    QQuickItem* tile = find_item(root, QStringLiteral("user-tile-") + QString::number(index));
    return tile != nullptr && tile->isVisible() ? tile : nullptr;
}

// The picker's tile count (-1 without a picker).
int tile_count(QQuickItem* root) {
    QQuickItem* picker = find_item(root, QStringLiteral("user-picker"));
    return picker == nullptr ? -1 : picker->property("tileCount").toInt();
}

// The main window signed out, showing the sign-in screen.
class Picker {
  public:
    explicit Picker(const dosario::bench::MainWindowBench& main) : main_(main) {}

    // Shows `users` as the list job does, until the frame that shows the picker's first tile;
    // returns the time taken, or -1 when the tiles did not appear.
    double show(const std::vector<UserInfo>& users) const {
        AppWindow& window = main_.window();
        QQuickWindow* quick = main_.quick();
        QElapsedTimer t;
        t.start();
        handlers::apply_users(window, users);
        dosario::bench::next_frame(quick);
        const double ms = ms_since(t);
        const int want = static_cast<int>(users.size());
        if (tile_count(quick->contentItem()) != want ||
            (want > 0 && shown_tile(quick->contentItem(), 0) == nullptr)) {
            return -1;
        }
        return ms;
    }

    // Empties the list and draws the empty picker.
    void clear() const {
        handlers::apply_users(main_.window(), {});
        dosario::bench::next_frame(main_.quick());
    }

  private:
    const dosario::bench::MainWindowBench& main_;
};

// A click on tile 2 until the password panel for that account is drawn, then a click on
// "Volver" until the picker is drawn again; both times (ms), or an empty result on failure.
struct ClickTimes {
    std::vector<double> pick;
    std::vector<double> back;
};

bool click_tiles(const dosario::bench::MainWindowBench& main, int clicks, ClickTimes& out,
                 const std::string& expected_user) {
    QQuickWindow* quick = main.quick();
    QQuickItem* root = quick->contentItem();
    for (int n = 0; n < clicks; ++n) {
        QQuickItem* tile = shown_tile(root, 2);
        QQuickItem* area =
            tile == nullptr ? nullptr : find_item(tile, QStringLiteral("avatar-area"));
        if (area == nullptr) return false;
        QElapsedTimer t;
        t.start();
        click(quick, area);
        if (!dosario::bench::next_frame(quick)) return false;
        out.pick.push_back(ms_since(t));
        QQuickItem* back = find_item(root, QStringLiteral("back-button"));
        if (!main.window().get_user_selected() ||
            main.window().get_current_user() != expected_user || back == nullptr) {
            return false;
        }
        t.restart();
        click(quick, back);
        if (!dosario::bench::next_frame(quick)) return false;
        out.back.push_back(ms_since(t));
        if (main.window().get_user_selected() || shown_tile(root, 2) == nullptr) return false;
    }
    return true;
}

// The peer: a plain horizontal list of the same tiles, filling a window of the same size.
constexpr const char* kPlainList = R"(
import QtQuick
import Dosario.Core
import Dosario.Login
ListView {
    objectName: "plain-list"
    orientation: ListView.Horizontal
    spacing: 16
    delegate: UserAvatar {
        required property string avatar
        required property string role
        required property string username
        width: 160
        height: 220
    }
}
)";

class PlainList {
  public:
    bool load(QQmlEngine& engine) {
        if (!scene_.load(engine, kPlainList, kWindow)) return false;
        scene_.root()->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model_)));
        dosario::bench::next_frame(scene_.window());
        return true;
    }

    // The same rows as the picker's, set into the same model, until the frame that shows them.
    double show(const std::vector<UserRow>& rows) {
        QElapsedTimer t;
        t.start();
        model_.set_rows(rows);
        dosario::bench::next_frame(scene_.window());
        const double ms = ms_since(t);
        return model_.count() == static_cast<int>(rows.size()) ? ms : -1;
    }

    void clear() {
        model_.set_rows({});
        dosario::bench::next_frame(scene_.window());
    }

  private:
    UserRowModel model_;
    dosario::bench::SceneBench scene_;  // goes before the model it shows
};

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    main_window.quick()->resize(kWindow);
    main_window.window().show();
    for (int i = 0; i < 3; ++i) dosario::bench::next_frame(main_window.quick());
    const Picker picker(main_window);

    PlainList plain;
    if (!plain.load(*main_window.window().host().engine())) {
        return failed("the plain list did not load");
    }
    // The rows the picker shows for `users` (the portraits' addresses included).
    const auto plain_rows_of = [&](const std::vector<UserInfo>& users) {
        handlers::apply_users(main_window.window(), users);
        auto rows = main_window.window().get_users();
        picker.clear();
        return rows;
    };

    if (argc > 1) {
        const auto users = user_list(std::atoi(argv[1]));
        const auto rows = plain_rows_of(users);
        std::vector<double> shown;
        std::vector<double> shown_plain;
        for (int round = 0; round < kRounds; ++round) {
            picker.clear();
            shown.push_back(picker.show(users));
            plain.clear();
            shown_plain.push_back(plain.show(rows));
            if (shown.back() < 0 || shown_plain.back() < 0) return failed("a list was not shown");
        }
        ClickTimes clicks;
        if (users.size() > 2 &&
            (picker.show(users) < 0 || !click_tiles(main_window, 3, clicks, users[2].username))) {
            return failed("a click on a tile did not open the password panel for its account");
        }
        std::printf(
            "login users: first frame of %zu users %.2f ms, plain list %.2f ms; tile click %.2f "
            "ms, "
            "\"Volver\" %.2f ms\n",
            users.size(), median(shown), median(shown_plain), median(clicks.pick),
            median(clicks.back));
        return 0;
    }

    const auto five = user_list(5);
    const auto thousand = user_list(1000);
    const auto ten_thousand = user_list(10000);

    // Memory first, before the rounds below leave their own garbage behind.
    if (picker.show(five) < 0) return failed("the picker did not show 5 users");
    for (int i = 0; i < 3; ++i) dosario::bench::next_frame(main_window.quick());
    const double rss_five = resident_kib();
    if (picker.show(thousand) < 0) return failed("the picker did not show 1,000 users");
    for (int i = 0; i < 3; ++i) dosario::bench::next_frame(main_window.quick());
    const double grown_thousand = resident_kib() - rss_five;
    if (picker.show(ten_thousand) < 0) return failed("the picker did not show 10,000 users");
    for (int i = 0; i < 3; ++i) dosario::bench::next_frame(main_window.quick());
    const double grown_ten_thousand = resident_kib() - rss_five;

    // The tile click, with 5 users and with 1,000.
    ClickTimes few;
    ClickTimes many;
    picker.clear();
    if (picker.show(five) < 0 || !click_tiles(main_window, kClicks, few, five[2].username)) {
        return failed("a click on a tile of 5 did not open the password panel for its account");
    }
    picker.clear();
    if (picker.show(thousand) < 0 ||
        !click_tiles(main_window, kClicks, many, thousand[2].username)) {
        return failed("a click on a tile of 1,000 did not open the password panel for its account");
    }

    // First frames: the picker and the plain list take turns, from an empty list each time.
    const auto plain_rows = plain_rows_of(thousand);
    std::vector<double> first_thousand;
    std::vector<double> first_ten_thousand;
    std::vector<double> first_plain;
    for (int round = 0; round < kRounds; ++round) {
        picker.clear();
        first_thousand.push_back(picker.show(thousand));
        picker.clear();
        first_ten_thousand.push_back(picker.show(ten_thousand));
        plain.clear();
        first_plain.push_back(plain.show(plain_rows));
        if (first_thousand.back() < 0 || first_ten_thousand.back() < 0 || first_plain.back() < 0) {
            return failed("a list was not shown in full");
        }
    }

    const double thousand_ms = median(first_thousand);
    const double ten_thousand_ms = median(first_ten_thousand);
    const double plain_ms = median(first_plain);
    const double vs_plain = thousand_ms / plain_ms;
    const double growth = ten_thousand_ms / thousand_ms;
    const double click_many = median(many.pick);
    const double click_few = median(few.pick);
    std::printf(
        "login users: first frame %.2f ms for 1,000 users, %.2f ms for 10,000, plain list of the "
        "same 1,000 tiles %.2f ms (medians of %d)\n",
        thousand_ms, ten_thousand_ms, plain_ms, kRounds);
    std::printf(
        "login users: tile click to the password panel %.2f ms with 1,000 users, %.2f ms with 5 "
        "(%.2f x); \"Volver\" to the picker %.2f ms with 1,000, %.2f ms with 5 (medians of %d)\n",
        click_many, click_few, click_many / click_few, median(many.back), median(few.back),
        kClicks);
    std::printf(
        "login users: resident memory over 5 users: %.0f KiB for 1,000, %.0f KiB for 10,000\n",
        grown_thousand, grown_ten_thousand);
    std::printf("target login_users_first_frame_vs_plain_list: %.2f x (goal <= 2 x) %s\n", vs_plain,
                vs_plain <= 2.0 ? "MET" : "MISSED");
    std::printf("target login_users_first_frame_10000_vs_1000: %.2f x (goal <= 2 x) %s\n", growth,
                growth <= 2.0 ? "MET" : "MISSED");
    std::printf("target login_users_tile_click: %.2f ms (goal <= 50 ms) %s\n", click_many,
                click_many <= 50.0 ? "MET" : "MISSED");
    std::printf("target login_users_memory: %.0f KiB (goal <= 4096 KiB) %s\n", grown_thousand,
                grown_thousand <= 4096.0 ? "MET" : "MISSED");
    return 0;
}
