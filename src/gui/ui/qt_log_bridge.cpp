#include "gui/ui/qt_log_bridge.hpp"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include "model/log.hpp"

namespace dosario::gui {
namespace {

void handler(QtMsgType type, const QMessageLogContext& ctx, const QString& message) {
    QString category = QString::fromUtf8(ctx.category ? ctx.category : "default");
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
    auto logger = log::get(target);
    logger->log(
        spdlog::source_loc{ctx.file ? ctx.file : "", ctx.line, ctx.function ? ctx.function : ""},
        level, "{}", message.toStdString());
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
