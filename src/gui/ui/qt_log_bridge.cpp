#include "gui/ui/qt_log_bridge.hpp"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include "model/log.hpp"

namespace dosario::gui {
namespace {

void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& message) {
    const char* category_name = ctx.category != nullptr ? ctx.category : "default";
    QString category = QString::fromUtf8(category_name);
    if (category.startsWith("qt.")) category = category.mid(3);
    const std::string target = category == "default"
                                   ? std::string("qt")
                                   : "qt::" + category.replace('.', "::").toStdString();
    spdlog::level::level_enum level = spdlog::level::info;
    switch (type) {
        case QtDebugMsg:
            level = spdlog::level::debug;
            break;
        case QtInfoMsg:
            level = spdlog::level::info;
            break;
        case QtWarningMsg:
            level = spdlog::level::warn;
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            level = spdlog::level::err;
            break;
    }
    // Code built with QT_MESSAGELOGCONTEXT (ours) and QML name their file and line; Qt's own
    // release libraries name none, and then the category stands for the place.
    const bool placed = ctx.file != nullptr && ctx.file[0] != '\0';
    const spdlog::source_loc where{placed ? ctx.file : category_name, placed ? ctx.line : 0,
                                   ctx.function != nullptr ? ctx.function : ""};
    log::get(target)->log(where, level, "{}", message.toStdString());
}

}  // namespace

void install_qt_log_bridge() {
    qInstallMessageHandler(handler);
    // Qt keeps its own categories' debug output off; open it when our filter lets it through.
    if (log::get("qt::qml")->should_log(spdlog::level::debug)) {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }
}

}  // namespace dosario::gui
