// Every QML name the facades use exists in the loaded QML with its kind and type; a missing
// name is reported loudly, never silently ignored.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickWindow>

#include "gui/ui/access/bridge_check.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/meta_access.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/ui/wizard_window.hpp"
#include "support/captured_log.hpp"
#include "support/gtest_bridge.hpp"

namespace dosario::gui {
namespace {

enum class FacadeUse { Property, Signal, Method, Model };

struct FacadeName {
    const char* object;
    FacadeUse use;
    const char* name;
    const char* type;  ///< bool, int, real, string, a model class or "" (any)
};

constexpr FacadeName kFacadeNames[] = {
#include "facade_names.inc"
};

bool has_method(const QObject* object, const char* name, QMetaMethod::MethodType kind) {
    const QMetaObject* mo = object->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() == name && (m.methodType() == kind || (kind == QMetaMethod::Method &&
                                                            m.methodType() == QMetaMethod::Slot))) {
            return true;
        }
    }
    return false;
}

int expected_type(const std::string& type) {
    if (type == "bool") return QMetaType::Bool;
    if (type == "int") return QMetaType::Int;
    if (type == "real") return QMetaType::Double;
    if (type == "string") return QMetaType::QString;
    return QMetaType::UnknownType;
}

/// Why a facade name does not match the object ("" when it does).
std::string check(const QObject* object, const FacadeName& n) {
    switch (n.use) {
        case FacadeUse::Signal:
            return has_method(object, n.name, QMetaMethod::Signal) ? "" : "no such signal";
        case FacadeUse::Method:
            return has_method(object, n.name, QMetaMethod::Method) ? "" : "no such function";
        case FacadeUse::Property:
        case FacadeUse::Model: {
            const int index = object->metaObject()->indexOfProperty(n.name);
            if (index < 0) return "no such property";
            const QMetaProperty p = object->metaObject()->property(index);
            if (n.use == FacadeUse::Model) {
                auto* held = p.read(object).value<QObject*>();
                const std::string cls = std::string("dosario::gui::") + n.type;
                return held != nullptr && held->inherits(cls.c_str())
                           ? ""
                           : std::string("does not hold a ") + n.type;
            }
            if (!p.isWritable()) return "read-only";
            const int want = expected_type(n.type);
            if (want != QMetaType::UnknownType && p.metaType().id() != want) {
                return std::string("is a ") + p.metaType().name() + ", the facade uses " + n.type;
            }
            return "";
        }
    }
    return "unknown use";
}

TEST(FacadeNames, EveryNameTheFacadesUseExistsWithItsKindAndType) {
    auto app = AppWindow::create();
    ASSERT_TRUE(app.ok()) << app.error().message;
    auto wizard = WizardWindow::create();
    ASSERT_TRUE(wizard.ok()) << wizard.error().message;

    std::set<std::string> objects;
    for (const auto& n : kFacadeNames) {
        const std::string object = n.object;
        objects.insert(object);
        const QObject* target = object == "AppWindow"      ? (*app)->host().window()
                                : object == "WizardWindow" ? (*wizard)->host().window()
                                                           : (*app)->host().global(n.object);
        ASSERT_NE(target, nullptr) << object;
        EXPECT_EQ(check(target, n), "") << object << "." << n.name;
    }
    // The table really comes from the facades: both windows and the globals that have members.
    for (const char* expected : {"AppWindow", "WizardWindow", "OrderingState", "PaneState",
                                 "BiometricState", "RegistrationState", "DrugsState"}) {
        EXPECT_EQ(objects.count(expected), 1U) << expected;
    }
}

TEST(FacadeNames, AMissingNameIsLoggedWithItsObjectAndCounted) {
    test::AllowBridgeFailures allow;
    auto app = AppWindow::create();
    ASSERT_TRUE(app.ok()) << app.error().message;
    QObject* ordering = (*app)->host().global("OrderingState");
    ASSERT_NE(ordering, nullptr);

    struct Case {
        const char* what;
        std::function<void()> run;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"write", [&] { write_property(ordering, "sortColum", QString("x")); },
         "UI bridge: OrderingState has no property 'sortColum'"},
        {"read", [&] { (void)read_property(ordering, "nope"); },
         "UI bridge: OrderingState has no property 'nope'"},
        {"read-only", [&] { write_property((*app)->host().window(), "active", true); },
         "UI bridge: AppWindow has a read-only property 'active'"},
        {"method", [&] { invoke_by_name((*app)->host().window(), "completeLogn", {}); },
         "UI bridge: AppWindow has no method or signal 'completeLogn'"},
        {"arguments", [&] { invoke_by_name((*app)->host().window(), "failLogin", {}); },
         "UI bridge: AppWindow has no method or signal 'failLogin'"},
        {"signal", [&] { (*app)->host().on(ordering, "loadOrder", [](const QVariantList&) {}); },
         "UI bridge: OrderingState has no signal 'loadOrder'"},
        {"global", [&] { (void)(*app)->host().global("OrderState"); },
         "UI bridge: the Dosario module has no global 'OrderState'"},
    };
    for (const auto& c : cases) {
        test::CapturedLog log;
        const auto before = bridge_failure_count();
        c.run();
        EXPECT_EQ(bridge_failure_count(), before + 1) << c.what;
        const auto logged = log.messages("dosario_gui::ui::bridge", spdlog::level::err);
        EXPECT_EQ(logged, std::vector<std::string>{c.logged}) << c.what;
    }
    // A misspelt write adds no dynamic property.
    EXPECT_TRUE(ordering->dynamicPropertyNames().isEmpty());
}

}  // namespace
}  // namespace dosario::gui
