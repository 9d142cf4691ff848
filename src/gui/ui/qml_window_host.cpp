#include "gui/ui/qml_window_host.hpp"

#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QTranslator>

#include "gui/ui/image_store.hpp"
#include "gui/ui/qml_types.hpp"

namespace dosario::gui {

void apply_ui_defaults() {
    static bool applied = false;
    if (applied) return;
    applied = true;
    register_qml_types();
    // The screens ask for "Segoe UI"; resolve it the same way on every machine.
    QFont::insertSubstitutions("Segoe UI",
                               {"Noto Sans", "DejaVu Sans", "Liberation Sans", "Noto Color Emoji"});
    QFont::insertSubstitutions("Courier New",
                               {"Liberation Mono", "DejaVu Sans Mono", "Noto Color Emoji"});
    QGuiApplication::setWindowIcon(QIcon(":/qt/qml/Dosario/assets/logo.png"));
    // Every text that sets no family of its own is drawn in the windows' default family.
    QFont font = QGuiApplication::font();
    font.setFamily(QStringLiteral("Segoe UI"));
    QGuiApplication::setFont(font);
    // UI texts are looked up in the "dosario-gui" catalogue of the user's language, when one is
    // compiled in; without one the Spanish source texts show.
    static QTranslator catalogue;
    if (catalogue.load(QLocale(), QStringLiteral("dosario-gui"), QStringLiteral("_"),
                       QStringLiteral(":/qt/qml/Dosario/i18n"))) {
        QCoreApplication::installTranslator(&catalogue);
    }
}

Result<std::unique_ptr<QmlWindowHost>> QmlWindowHost::create(const QString& component) {
    apply_ui_defaults();
    std::unique_ptr<QmlWindowHost> host(new QmlWindowHost());
    host->engine_ = std::make_unique<QQmlApplicationEngine>();
    host->engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    host->images_ = new ImageStore();  // owned by the engine
    host->engine_->addImageProvider(QLatin1String(ImageStore::kProviderId), host->images_);
    QQmlComponent c(host->engine_.get(),
                    QUrl(QStringLiteral("qrc:/qt/qml/Dosario/") + component + ".qml"));
    QObject* obj = c.create();
    if (obj == nullptr) {
        return Error{("failed to create " + component + ": " + c.errorString()).toStdString()};
    }
    auto* win = qobject_cast<QQuickWindow*>(obj);
    if (win == nullptr) {
        delete obj;
        return Error{(component + " is not a window").toStdString()};
    }
    QQmlEngine::setObjectOwnership(win, QQmlEngine::CppOwnership);
    host->window_ = win;
    return host;
}

QmlWindowHost::~QmlWindowHost() {
    if (window_) delete window_.data();
}

QVariant QmlWindowHost::get(const char* name) const {
    return window_->property(name);
}

void QmlWindowHost::set(const char* name, const QVariant& value) {
    window_->setProperty(name, value);
}

QObject* QmlWindowHost::global(const char* type_name) const {
    const QString name = QString::fromLatin1(type_name);
    if (auto it = globals_.find(name); it != globals_.end() && it.value()) return it.value();
    // The module's singletons are QML files: ask this engine for its instance by name.
    QQmlComponent probe(engine_.get());
    probe.setData(QStringLiteral("import QtQml\nimport Dosario\nQtObject { readonly property "
                                 "QtObject target: %1 }\n")
                      .arg(name)
                      .toUtf8(),
                  QUrl(QStringLiteral("qrc:/qt/qml/Dosario/global-lookup.qml")));
    std::unique_ptr<QObject> obj(probe.create());
    if (!obj) return nullptr;
    QObject* target = obj->property("target").value<QObject*>();
    globals_.insert(name, target);
    return target;
}

void QmlWindowHost::on(const char* signal, SignalRelay::Handler handler) {
    on(window_, signal, std::move(handler));
}

void QmlWindowHost::on(QObject* sender, const char* signal, SignalRelay::Handler handler) {
    const QByteArray name(signal);
    for (auto& [key, relay] : relays_) {
        if (key.first == sender && key.second == name) {
            relay->set_handler(std::move(handler));
            return;
        }
    }
    auto* relay = new SignalRelay(sender, signal, window_);
    relay->set_handler(std::move(handler));
    relays_.push_back({{sender, name}, relay});
}

QVariant QmlWindowHost::invoke(const char* function, const QVariantList& args) {
    QVariant ret;
    const QMetaObject* mo = window_->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() != function || m.parameterCount() != args.size()) continue;
        QGenericArgument a[10];
        QVariantList copy = args;
        for (int k = 0; k < copy.size() && k < 10; ++k) {
            a[k] = QGenericArgument("QVariant", &copy[k]);
        }
        m.invoke(window_, Qt::DirectConnection, Q_RETURN_ARG(QVariant, ret), a[0], a[1], a[2], a[3],
                 a[4], a[5], a[6], a[7], a[8], a[9]);
        break;
    }
    return ret;
}

Result<void> QmlWindowHost::run() {
    if (!window_) return Error{"the window no longer exists"};
    QEventLoop loop;
    QObject::connect(window_, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
        if (!visible) loop.quit();
    });
    QObject::connect(window_, &QObject::destroyed, &loop, &QEventLoop::quit);
    window_->show();
    if (window_->isVisible()) loop.exec();
    if (window_) window_->hide();
    return success();
}

void QmlWindowHost::hide() {
    if (window_) window_->hide();
}

}  // namespace dosario::gui
