#include "gui/ui/qml_window_host.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlComponent>
#include <QTranslator>

#include "gui/ui/access/accessibility.hpp"
#include "gui/ui/access/bridge_check.hpp"
#include "gui/ui/access/focus_in_view.hpp"
#include "gui/ui/access/tab_chain.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/meta_access.hpp"
#include "model/log.hpp"

namespace dosario::gui {

void apply_ui_defaults() {
    static bool applied = false;
    if (applied) return;
    applied = true;
    install_accessibility();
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
    // The toolkit's own texts (standard buttons and dialogs) speak the UI's language, Spanish,
    // whatever the system's language is.
    static QTranslator toolkit;
    const QString qt_folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (toolkit.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qt"),
                     QStringLiteral("_"), qt_folder)) {
        QCoreApplication::installTranslator(&toolkit);
    } else {
        DLOG_WARN(log::get("dosario_gui::ui"),
                  "Qt's Spanish catalogue is missing from {}; the toolkit's texts stay in English",
                  qt_folder.toStdString());
    }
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
                    QUrl(QStringLiteral("qrc:/qt/qml/Dosario/Shell/") + component + ".qml"));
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
    keep_focus_in_view(win);
    keep_tab_on_controls(win);
    host->window_ = win;
    return host;
}

QmlWindowHost::~QmlWindowHost() {
    if (window_) delete window_.data();
    // What Qt Quick let go of with the window through deleteLater (a loader's content and the
    // component it loaded it from) goes now, with the engine still there: at the program's end
    // no event loop runs again to delete it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant QmlWindowHost::get(const char* name) const {
    return read_property(window_, name);
}

void QmlWindowHost::set(const char* name, const QVariant& value) {
    write_property(window_, name, value);
}

QObject* QmlWindowHost::global(const char* type_name) const {
    const QString name = QString::fromLatin1(type_name);
    if (auto it = globals_.find(name); it != globals_.end() && it.value()) return it.value();
    // The module's singletons are QML files, one instance per engine; this engine's index of
    // them (a compiled component of the module) names each by its type name in lowerCamelCase.
    if (!globals_index_) {
        QQmlComponent index(engine_.get(),
                            QUrl(QStringLiteral("qrc:/qt/qml/Dosario/Shell/GlobalsIndex.qml")));
        globals_index_.reset(index.create());
        if (!globals_index_) {
            report_bridge_failure("cannot load the index of the UI globals:",
                                  index.errorString().toStdString());
            return nullptr;
        }
    }
    QString property = name;
    if (!property.isEmpty()) property[0] = property[0].toLower();
    const QByteArray key = property.toLatin1();
    const int index = globals_index_->metaObject()->indexOfProperty(key.constData());
    QObject* target =
        index < 0 ? nullptr : globals_index_->property(key.constData()).value<QObject*>();
    if (target == nullptr) {
        report_bridge_failure("the Dosario module has no global", name.toStdString());
        return nullptr;
    }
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
    if (sender == nullptr) {
        report_bridge_failure("cannot relay from a missing object, signal", signal);
        return;
    }
    auto* relay = new SignalRelay(sender, signal, window_);
    if (!relay->connected()) {
        report_bridge_failure(sender, "has no signal", signal);
        delete relay;
        return;
    }
    relay->set_handler(std::move(handler));
    relays_.push_back({{sender, name}, relay});
}

QVariant QmlWindowHost::invoke(const char* function, const QVariantList& args) {
    return invoke_by_name(window_, function, args);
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
