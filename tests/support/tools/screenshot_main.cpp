// dosario_screenshot: renders a window or component of the Dosario modules to a PNG file.
//
//   dosario_screenshot <Component> <out.png> [--size WxH] [--prop name=value]...
//                      [--global Type.name=value]... [--hover x,y]... [--click x,y]...
//                      [--set item.name=value]... [--wait ms]
//
// <Component> is a window of the shell (AppWindow, WizardWindow), a file of a module as
// <Module>/<file> (Widgets/IndicatorCard, Products/ProductsView) or the path of a .qml file.
// Windows (AppWindow, WizardWindow) are shown as they are; any other component is placed in a
// window of the given size. Values are parsed as JSON when they can be (true, 3, "x", [..]).
// --hover and --click move the pointer to, or click at, a window position, in the order given,
// before the picture is taken; --set writes a property of the item of that objectName (a scroll
// area's contentY) at its place among them, once the first frame is drawn.

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/quick_items.hpp"

namespace {

QVariant parse_value(const QString& text) {
    const auto doc = QJsonDocument::fromJson(("[" + text + "]").toUtf8());
    if (doc.isArray() && doc.array().size() == 1) return doc.array().at(0).toVariant();
    return text;
}

struct Step {
    enum Kind { Hover, Click, Set } kind = Hover;
    QPoint at;
    QString item, property;
    QVariant value;
};

using dosario::test::named_item;

// A property written, or the pointer moved or clicked through the window system's event queue,
// as a user's pointer would arrive.
void run_step(QQuickWindow* window, const Step& step) {
    if (step.kind == Step::Set) {
        QQuickItem* item = named_item(window->contentItem(), step.item);
        if (item == nullptr) {
            std::fprintf(stderr, "no item %s\n", qPrintable(step.item));
            return;
        }
        item->setProperty(step.property.toUtf8().constData(), step.value);
        return;
    }
    QTest::mouseMove(window, step.at);
    if (step.kind == Step::Click)
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, step.at);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(
            stderr,
            "usage: %s <Component> <out.png> [--size WxH] [--prop k=v] "
            "[--global Type.k=v] [--hover x,y] [--click x,y] [--set item.k=v] [--wait ms]\n",
            argv[0]);
        return 2;
    }
    const QString component = args[1];
    const QString out = args[2];
    QSize size(1280, 800);
    int wait_ms = 400;
    QList<QPair<QString, QVariant>> props, globals;
    QList<Step> steps;
    for (int i = 3; i + 1 < args.size(); i += 2) {
        const QString key = args[i];
        const QString value = args[i + 1];
        if (key == "--size") {
            const auto parts = value.split('x');
            if (parts.size() == 2) size = QSize(parts[0].toInt(), parts[1].toInt());
        } else if (key == "--hover" || key == "--click") {
            const auto parts = value.split(',');
            if (parts.size() == 2) {
                steps.push_back({key == "--click" ? Step::Click : Step::Hover,
                                 QPoint(parts[0].toInt(), parts[1].toInt()),
                                 {},
                                 {},
                                 {}});
            }
        } else if (key == "--set") {
            const int dot = value.indexOf('.');
            const int eq = value.indexOf('=', dot);
            if (dot < 0 || eq < 0) continue;
            steps.push_back({Step::Set,
                             {},
                             value.left(dot),
                             value.mid(dot + 1, eq - dot - 1),
                             parse_value(value.mid(eq + 1))});
        } else if (key == "--wait") {
            wait_ms = value.toInt();
        } else if (key == "--prop" || key == "--global") {
            const int eq = value.indexOf('=');
            if (eq < 0) continue;
            (key == "--prop" ? props : globals)
                .push_back({value.left(eq), parse_value(value.mid(eq + 1))});
        }
    }

    dosario::gui::apply_ui_defaults();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QUrl source =
        component.endsWith(".qml")
            ? QUrl::fromLocalFile(QFileInfo(component).absoluteFilePath())
            : QUrl("qrc:/qt/qml/Dosario/" +
                   (component.contains('/') ? component : "Shell/" + component) + ".qml");
    QQmlComponent c(&engine, source);
    QObject* obj = c.create();
    if (obj == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
        return 1;
    }
    for (const auto& [name, value] : props) obj->setProperty(name.toUtf8().constData(), value);
    // A global is looked up as the loaded component sees it (singletons written in QML are
    // known to the engine only through the module's imports).
    for (const auto& [path, value] : globals) {
        const int dot = path.indexOf('.');
        QQmlExpression lookup(qmlContext(obj), obj, path.left(dot));
        auto* g = lookup.evaluate().value<QObject*>();
        if (g == nullptr) {
            std::fprintf(stderr, "unknown global %s\n", qPrintable(path.left(dot)));
            return 2;
        }
        g->setProperty(path.mid(dot + 1).toUtf8().constData(), value);
    }

    QQuickWindow* window = qobject_cast<QQuickWindow*>(obj);
    std::unique_ptr<QQuickWindow> own;
    if (window == nullptr) {
        auto* item = qobject_cast<QQuickItem*>(obj);
        if (item == nullptr) {
            std::fprintf(stderr, "%s is neither a window nor an item\n", qPrintable(component));
            return 1;
        }
        own = std::make_unique<QQuickWindow>();
        own->setColor(Qt::white);
        item->setParentItem(own->contentItem());
        if (item->width() <= 0 || item->height() <= 0) {
            item->setSize(size);
        } else {
            size = QSize(int(item->width()), int(item->height()));
        }
        window = own.get();
    }
    window->resize(size);
    window->show();
    int code = 0;
    // Once the first frame is on screen: the steps 150 ms apart, then the picture after the wait.
    constexpr int kStepMs = 150;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&, window] {
            static bool started = false;
            if (started) return;
            started = true;
            for (qsizetype i = 0; i < steps.size(); ++i) {
                QTimer::singleShot(static_cast<int>(kStepMs * (i + 1)),
                                   [window, step = steps[i]] { run_step(window, step); });
            }
            QTimer::singleShot(static_cast<int>(kStepMs * steps.size()) + wait_ms, [&] {
                const QImage image = window->grabWindow();
                if (image.isNull() || !image.save(out)) {
                    std::fprintf(stderr, "could not save %s\n", qPrintable(out));
                    code = 1;
                }
                app.quit();
            });
        },
        Qt::QueuedConnection);
    app.exec();
    return code;
}
