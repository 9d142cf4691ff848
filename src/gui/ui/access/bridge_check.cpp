/*
 * Turns a failed lookup between the facades and QML into an error line in the log and a step of
 * one process-wide counter, which both report overloads share.
 */
#include "gui/ui/access/bridge_check.hpp"

#include <atomic>

#include <QMetaObject>
#include <QObject>

#include "model/log.hpp"

namespace dosario::gui {

namespace {
// Atomic so that reports from several threads are all counted; relaxed order is enough, as no
// other data is published through it.
std::atomic<std::uint64_t> failures{0};
}

std::string qml_type_name(const QObject* object) {
    if (object == nullptr) return "(null)";
    // QML-defined types carry a generated class name such as "OrderingState_QMLTYPE_12".
    for (const QMetaObject* mo = object->metaObject(); mo != nullptr; mo = mo->superClass()) {
        const std::string_view name = mo->className();
        // Tested before "_QML_", since a name can hold both: "Foo_QMLTYPE_3_QML_9" gives "Foo"
        // here, but would give "Foo_QMLTYPE_3" if cut at "_QML_".
        if (const auto cut = name.find("_QMLTYPE_"); cut != std::string_view::npos) {
            return std::string(name.substr(0, cut));
        }
        if (const auto cut = name.find("_QML_"); cut != std::string_view::npos) {
            return std::string(name.substr(0, cut));
        }
    }
    // No class up the chain has a marker, so the most derived name stands whole.
    return object->metaObject()->className();
}

void report_bridge_failure(const QObject* object, std::string_view what, std::string_view name) {
    failures.fetch_add(1, std::memory_order_relaxed);
    static const auto logger = log::get("dosario_gui::ui::bridge");
    DLOG_ERROR(logger, "UI bridge: {} {} '{}'", qml_type_name(object), what, name);
}

void report_bridge_failure(std::string_view what, std::string_view name) {
    failures.fetch_add(1, std::memory_order_relaxed);
    static const auto logger = log::get("dosario_gui::ui::bridge");
    DLOG_ERROR(logger, "UI bridge: {} '{}'", what, name);
}

std::uint64_t bridge_failure_count() noexcept {
    return failures.load(std::memory_order_relaxed);
}

}  // namespace dosario::gui
