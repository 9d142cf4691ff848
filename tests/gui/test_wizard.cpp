// First-run wizard: the real WizardWindow offscreen, its save handler and the settings channel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "gui/handlers/callbacks.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/ui/wizard_window.hpp"
#include "gui/wizard.hpp"
#include "support/accessible_tree.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using namespace dosario::gui;
using dosario::test::ScopedEnv;
using dosario::test::TempDir;
namespace fs = std::filesystem;

namespace {

QQuickItem* find_item(QQuickWindow* w, const char* name) {
    if (auto* item = w->findChild<QQuickItem*>(name)) return item;
    return w->contentItem()->findChild<QQuickItem*>(name);
}

/// The wizard shown on screen, saving into a configuration folder of its own.
struct ShownWizard {
    TempDir tmp;
    ScopedEnv env{"DOSARIO_CONFIG_DIR", (tmp / "cfg").c_str()};
    decltype(create_wizard()) made = create_wizard();
    QQuickWindow* w = nullptr;

    ShownWizard() {
        made.first->show();
        w = made.first->host().window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    }
};

/// Presses the save button the way a click would (its `clicked` signal).
void press_save(WizardWindow& w) {
    auto* button = find_item(w.host().window(), "saveButton");
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
}

void set_field(WizardWindow& w, const QString& text) {
    auto* field = find_item(w.host().window(), "identifierField");
    ASSERT_NE(field, nullptr);
    field->setProperty("text", text);
}

}  // namespace

TEST(Wizard, InvalidThenValidIdentifier) {
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", (tmp / "cfg").c_str());
    auto [window, rx] = create_wizard();
    window->show();
    // Untouched field: the pattern is not a UUID.
    press_save(*window);
    EXPECT_EQ(window->get_error_message(), "ID de Farmacia inválido. Debe ser un UUID válido.");
    EXPECT_NE(find_item(window->host().window(), "errorText"), nullptr);
    EXPECT_FALSE(rx.try_recv().has_value());
    EXPECT_FALSE(std::filesystem::exists(tmp / "cfg/config.yaml"));

    set_field(*window, "6F1C2A4E-8B3D-4C5E-9F70-112233445566");
    press_save(*window);
    EXPECT_FALSE(window->is_visible());
    auto sent = rx.try_recv();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->application.url, DOSARIO_DEFAULT_SERVER_URL);
    EXPECT_EQ(sent->application.pharmacy_id.to_string(), "6f1c2a4e-8b3d-4c5e-9f70-112233445566");
    EXPECT_EQ(sent->application.request_timeout_millis.count(), 5000);
    // The file written is the one the next start reads.
    ScopedEnv again("DOSARIO_CONFIG_DIR", (tmp / "cfg").c_str());
    auto loaded = load_settings();
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(*loaded, *sent);
}

// Return or Enter saves from the field and from the focused save button, as a click does: the
// same check and the same refusal, and a key held down saves once.
// Return and Enter save from the button, as Space does; in the field they submit nothing, so
// only the button saves.
TEST(Wizard, ReturnOrEnterSavesFromTheButtonAndNotFromTheField) {
    const struct {
        const char* name;
        const char* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    } presses[] = {
        {"Return in the field", "identifierField", Qt::Key_Return, Qt::NoModifier, false},
        {"Enter in the field", "identifierField", Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Return on the button", "saveButton", Qt::Key_Return, Qt::NoModifier, true},
        {"Enter on the button", "saveButton", Qt::Key_Enter, Qt::KeypadModifier, true},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        ShownWizard shown;
        QQuickWindow* w = shown.w;
        auto& [window, rx] = shown.made;
        // Each refusal is told with a serial of its own.
        QSignalSpy refusals(w, SIGNAL(errorSerialChanged()));
        // The key goes down, repeats while it is held, and comes up.
        auto press = [&](int repeats) {
            const QString text = QStringLiteral("\r");
            find_item(w, p.focused)->forceActiveFocus(Qt::TabFocusReason);
            QTest::simulateEvent(w, true, p.key, p.modifiers, text, false);
            for (int i = 0; i < repeats; ++i) {
                QTest::simulateEvent(w, false, p.key, p.modifiers, text, true);
                QTest::simulateEvent(w, true, p.key, p.modifiers, text, true);
            }
            QTest::simulateEvent(w, false, p.key, p.modifiers, text, false);
            QCoreApplication::processEvents();
        };

        // The untouched pattern is refused, once for a key held down.
        press(3);
        EXPECT_EQ(window->get_error_message(),
                  p.saves ? "ID de Farmacia inválido. Debe ser un UUID válido." : "");
        EXPECT_EQ(refusals.count(), p.saves ? 1 : 0);
        EXPECT_TRUE(window->is_visible());
        EXPECT_FALSE(rx.try_recv().has_value());

        set_field(*window, "6f1c2a4e-8b3d-4c5e-9f70-112233445566");
        press(0);
        EXPECT_EQ(window->is_visible(), !p.saves);
        auto sent = rx.try_recv();
        ASSERT_EQ(sent.has_value(), p.saves);
        if (sent) {
            EXPECT_EQ(sent->application.pharmacy_id.to_string(),
                      "6f1c2a4e-8b3d-4c5e-9f70-112233445566");
        }
    }
}

TEST(Wizard, FailedSaveShowsTheReasonAndKeepsTheWindowOpen) {
    TempDir tmp;
    // A file where the folder should be: the folder cannot be created.
    dosario::test::write_file(tmp / "blocker", "x");
    ScopedEnv env("DOSARIO_CONFIG_DIR", (tmp / "blocker/cfg").c_str());
    auto [window, rx] = create_wizard();
    window->show();
    set_field(*window, "6f1c2a4e8b3d4c5e9f70112233445566");
    press_save(*window);
    EXPECT_EQ(window->get_error_message().rfind("Error guardando configuración: ", 0), 0u)
        << window->get_error_message();
    EXPECT_TRUE(window->is_visible());
    EXPECT_FALSE(rx.try_recv().has_value());
    EXPECT_EQ(dosario::test::read_file(tmp / "blocker"), "x");
}

namespace {

/// The scene rectangle of the item named `name`; fails the test when there is none.
QRectF scene_rect(QQuickWindow* w, const char* name) {
    auto* item = find_item(w, name);
    EXPECT_NE(item, nullptr) << name;
    if (item == nullptr) return {};
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/// The wizard's error text once the window has laid it out below the reason (once or again):
/// `lines_ok` holds for its line count and the save button stands below it.
QQuickItem* laid_out_error(QQuickWindow* w, const std::function<bool(int)>& lines_ok) {
    QQuickItem* text = nullptr;
    auto* button = find_item(w, "saveButton");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        text = find_item(w, "errorText");
        return text != nullptr && lines_ok(text->property("lineCount").toInt()) &&
               text->height() >= text->property("contentHeight").toReal() - 0.5 &&
               button->mapToScene({0, 0}).y() >= text->mapToScene({0, text->height()}).y();
    }));
    QTest::qWait(20);
    return text;
}

/// The error text lies within the window's width, the field and the save button below it and
/// inside the window.
void expect_error_above_the_controls(QQuickWindow* w, QQuickItem* text) {
    const QRectF shown = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    EXPECT_GE(shown.left(), 8.0);
    EXPECT_LE(shown.right(), w->width() - 8.0);
    EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5);
    EXPECT_GE(text->height(), text->property("contentHeight").toReal() - 0.5);
    for (const char* name : {"identifierField", "saveButton"}) {
        const QRectF r = scene_rect(w, name);
        EXPECT_GE(r.top(), shown.bottom()) << name;
        EXPECT_LE(r.bottom(), w->height()) << name;
        EXPECT_LE(r.right(), w->width()) << name;
    }
}

}  // namespace

// A failed save whose reason names a path of thousands of characters without a space shows the
// path's start and end with "…" between them, in a few lines: the window keeps its width and
// grows by those lines only, the field and the save button stay inside it below the reason, and
// the log keeps the whole path.
TEST(Wizard, ALongPathInTheReasonOfAFailedSaveIsShownByItsEnds) {
    TempDir tmp;
    dosario::test::write_file(tmp / "blocker", "x");
    fs::path deep = tmp / "blocker";
    for (int i = 0; i < 40; ++i) deep /= std::string(99, 'd') + std::to_string(i % 10);
    ASSERT_GE(deep.string().size(), 4000u);
    ScopedEnv env("DOSARIO_CONFIG_DIR", deep.c_str());
    auto [window, rx] = create_wizard();
    window->show();
    QQuickWindow* w = window->host().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const int opened_width = w->width();
    const int opened_height = w->height();

    dosario::test::LogCapture log;
    set_field(*window, "6f1c2a4e-8b3d-4c5e-9f70-112233445566");
    press_save(*window);
    const std::string message = window->get_error_message();
    const std::string& path = deep.string();
    EXPECT_EQ(
        message.rfind("Error guardando configuración: failed to create " + path.substr(0, 40), 0),
        0u)
        << message;
    const auto elided = message.find("…");
    EXPECT_NE(elided, std::string::npos) << message;
    EXPECT_GT(message.find(path.substr(path.size() - 40) + ": "), elided) << message;
    EXPECT_LT(message.size(), 300u) << message;
    EXPECT_EQ(log.count("Failed to save the settings: failed to create " + path + ": "), 1)
        << log.text();

    QQuickItem* text = laid_out_error(w, [](int lines) { return lines >= 1; });
    ASSERT_NE(text, nullptr);
    const int lines = text->property("lineCount").toInt();
    EXPECT_LE(lines, 3);
    EXPECT_EQ(w->width(), opened_width);
    // The window grows by three lines and the error row's spacing at most.
    const qreal line_height = text->height() / std::max(lines, 1);
    EXPECT_LE(w->height(), opened_height + static_cast<int>(std::ceil(3 * line_height)) + 8);
    expect_error_above_the_controls(w, text);
    EXPECT_TRUE(window->is_visible());
    EXPECT_FALSE(rx.try_recv().has_value());
}

// However long a reason in words, the window keeps the width it opened at; the reason wraps
// within its row, and the field and the save button stay inside the window below it.
TEST(Wizard, ALongReasonWrapsWithinTheWindow) {
    ShownWizard shown;
    QQuickWindow* w = shown.w;
    auto& window = shown.made.first;
    const int opened_width = w->width();
    EXPECT_LT(opened_width, 1000);
    std::string sentence = "Error guardando configuración: " + std::string(60, 'x') + " ";
    for (int i = 0; i < 120; ++i) sentence += "carpeta de solo lectura ";
    window->set_error_message(sentence);
    QQuickItem* text = laid_out_error(w, [](int lines) { return lines > 3; });
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(w->width(), opened_width);
    EXPECT_GT(text->property("lineCount").toInt(), 3);
    expect_error_above_the_controls(w, text);
}

TEST(Wizard, ClosingWithoutSavingYieldsNothing) {
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    // Close the window as the frame's close control would, once the loop runs.
    QTimer::singleShot(50, [] {
        for (auto* w : QGuiApplication::topLevelWindows()) {
            if (w->isVisible()) w->close();
        }
    });
    EXPECT_FALSE(run_wizard().has_value());
    EXPECT_FALSE(std::filesystem::exists(tmp / "config.yaml"));
}

TEST(Wizard, EmptyFieldSendsTheEmptyText) {
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    auto created = WizardWindow::create();
    ASSERT_TRUE(created.ok());
    auto window = *created;
    std::vector<std::string> got;
    window->on_save_requested([&](const std::string& t) { got.push_back(t); });
    set_field(*window, "");
    press_save(*window);
    window->on_save_requested([&](const std::string&) { got.push_back("replaced"); });
    press_save(*window);
    EXPECT_EQ(got, (std::vector<std::string>{"", "replaced"}));
}

// What a screen reader finds in the wizard's one field: it is named by the label above it (the
// field takes the focus, and a screen reader says its name as it does) and holds the pattern;
// the texts around it are named by what they show. The field keeps its name emptied and typed
// into, and is described by its pattern only while it shows it, empty.
TEST(Wizard, AScreenReaderFindsTheIdentifierFieldByItsLabel) {
    auto created = WizardWindow::create();
    ASSERT_TRUE(created.ok());
    auto window = *created;
    window->show();
    ASSERT_TRUE(dosario::test::pump_until([&] { return window->host().window()->isExposed(); }));
    const dosario::test::AccessibleTree tree;
    tree.set_active(true);
    std::vector<std::string> found;
    for (const QVariant& v : tree.nodes(window->host().window()->contentItem())) {
        const QVariantMap node = v.toMap();
        const QString role = node.value("role").toString();
        if (role != "text" && role != "text-input") continue;
        found.push_back(
            (role + " \"" + node.value("name").toString() + "\"" +
             (role == "text-input" ? " = \"" + node.value("value").toString() + "\"" : QString()))
                .toStdString());
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "text \"Bienvenido a Dosario, parece que es la primera vez que inicia la "
                         "aplicación\"",
                         "text \"Por favor, configure la aplicación para continuar.\"",
                         "text \"ID de Farmacia:\"",
                         "text-input \"ID de Farmacia:\" = \"xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx\"",
                     }));

    QQuickWindow* w = window->host().window();
    QQuickItem* field = find_item(w, "identifierField");
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(node, nullptr);
    const QString pattern = QStringLiteral("xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx");
    const auto reports = [&](const QString& text) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), "ID de Farmacia:");
        EXPECT_EQ(node->text(QAccessible::Value), text);
        EXPECT_EQ(node->text(QAccessible::Description), text.isEmpty() ? pattern : QString());
    };
    w->requestActivate();
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    reports(QString());
    for (const char c : std::string_view("5f0c")) QTest::keyClick(w, c);
    reports(QStringLiteral("5f0c"));
    tree.set_active(false);
}
