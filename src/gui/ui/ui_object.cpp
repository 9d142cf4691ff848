/*
 * Reads, writes and calls members of a QML object by name, through its meta-object. The UiObject
 * methods convert between plain C++ values and QVariant, then go through read_property,
 * write_property or invoke_by_name. A name that does not resolve is reported through the bridge
 * check, and the caller gets false or an invalid variant. Signals come back the other way: the
 * window host relays them as variant lists, which are handed on as they are or behind a SignalArgs
 * view.
 */
#include "gui/ui/ui_object.hpp"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include "gui/ui/access/bridge_check.hpp"
#include "gui/ui/meta_access.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {

namespace {

// Holds a reference to the relay's list, so it is valid only while the handler runs. An index
// outside the list yields an invalid variant, which reads as an empty string, false or 0.
class VariantArgs final : public SignalArgs {
  public:
    explicit VariantArgs(const QVariantList& args) : args_(args) {}
    std::string str(int i) const override { return args_.value(i).toString().toStdString(); }
    bool boolean(int i) const override { return args_.value(i).toBool(); }
    std::int32_t integer(int i) const override { return args_.value(i).toInt(); }
    double real(int i) const override { return args_.value(i).toDouble(); }

  private:
    const QVariantList& args_;
};

QVariant to_qvariant(const UiValue& v) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            // A std::string put in a variant directly would be an opaque type to QML, so it
            // crosses as a QString.
            if constexpr (std::is_same_v<T, std::string>) {
                return QString::fromStdString(x);
            } else {
                return QVariant::fromValue(x);
            }
        },
        v);
}

QVariantList to_list(const std::vector<UiValue>& args) {
    QVariantList out;
    for (const auto& a : args) out.push_back(to_qvariant(a));
    return out;
}

}  // namespace

// Looks the property up first because QObject::setProperty would quietly create a dynamic property
// for an unknown name.
bool write_property(QObject* object, const char* name, const QVariant& value) {
    if (object == nullptr) {
        report_bridge_failure("cannot write to a missing object, property", name);
        return false;
    }
    const QMetaObject* mo = object->metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0) {
        report_bridge_failure(object, "has no property", name);
        return false;
    }
    const QMetaProperty property = mo->property(index);
    if (!property.isWritable()) {
        report_bridge_failure(object, "has a read-only property", name);
        return false;
    }
    // The write converts the value to the property's type where Qt can, and returns false where it
    // cannot.
    if (!property.write(object, value)) {
        report_bridge_failure(object, "refused the value of property", name);
        return false;
    }
    return true;
}

QVariant read_property(const QObject* object, const char* name) {
    if (object == nullptr) {
        report_bridge_failure("cannot read from a missing object, property", name);
        return {};
    }
    const QMetaObject* mo = object->metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0) {
        report_bridge_failure(object, "has no property", name);
        return {};
    }
    return mo->property(index).read(object);
}

// Runs a method, or emits a signal, directly on the calling thread. Candidates are chosen by name
// and argument count alone: once one matches, an argument that does not convert ends the call, and
// no other overload is tried.
QVariant invoke_by_name(QObject* object, const char* name, const QVariantList& args) {
    if (object == nullptr) {
        report_bridge_failure("cannot call into a missing object, method", name);
        return {};
    }
    constexpr int kMaxArgs = 10;
    const QMetaObject* mo = object->metaObject();
    // The most derived match first: a QML function overrides nothing, but a signal or method of
    // a QML type sits after its base's.
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() != name || m.parameterCount() != args.size()) continue;
        // Leaves the loop for the failure report below, as argv has room for ten arguments and the
        // return slot.
        if (args.size() > kMaxArgs) break;
        // argv points into this copy, so it must outlive the metacall; converting in place also
        // leaves the caller's list unchanged.
        QVariantList converted = args;
        void* argv[kMaxArgs + 1] = {nullptr};
        for (int k = 0; k < converted.size(); ++k) {
            const QMetaType type = m.parameterMetaType(k);
            // For example, an int 3 given to a double parameter becomes 3.0 here. A parameter that
            // is itself a QVariant takes the variant whole, without conversion.
            if (type.id() != QMetaType::QVariant && !converted[k].convert(type)) {
                report_bridge_failure(object, "cannot take the argument given to", name);
                return {};
            }
            argv[k + 1] = type.id() == QMetaType::QVariant ? static_cast<void*>(&converted[k])
                                                           : converted[k].data();
        }
        QVariant ret;
        // The callee writes its result into storage that must already have the return type. For a
        // void method argv[0] stays null and an invalid variant is returned.
        if (m.returnMetaType().isValid() && m.returnMetaType().id() != QMetaType::Void) {
            ret = QVariant(m.returnMetaType());
            argv[0] = ret.data();
        }
        QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, m.methodIndex(), argv);
        return ret;
    }
    report_bridge_failure(object,
                          args.isEmpty() ? "has no method or signal"
                                         : "has no method or signal with this many arguments:",
                          name);
    return {};
}

WindowRoot::WindowRoot(QmlWindowHost& host) : UiObject(host, host.window()) {}

void UiObject::set_bool(const char* name, bool v) {
    write_property(object_, name, v);
}
// A missing property is reported and then reads as false; the other typed getters likewise fall
// back to 0 or an empty string.
bool UiObject::get_bool(const char* name) const {
    return read_property(object_, name).toBool();
}
void UiObject::set_int(const char* name, std::int32_t v) {
    write_property(object_, name, v);
}
std::int32_t UiObject::get_int(const char* name) const {
    return read_property(object_, name).toInt();
}
void UiObject::set_real(const char* name, double v) {
    write_property(object_, name, v);
}
double UiObject::get_real(const char* name) const {
    return read_property(object_, name).toDouble();
}
void UiObject::set_string(const char* name, const std::string& v) {
    write_property(object_, name, QString::fromStdString(v));
}
std::string UiObject::get_string(const char* name) const {
    return read_property(object_, name).toString().toStdString();
}
void UiObject::set_value(const char* name, const QVariant& v) {
    write_property(object_, name, v);
}
QVariant UiObject::get_value(const char* name) const {
    return read_property(object_, name);
}

// The host keeps one handler per object and signal, so a second call replaces the first, and an
// empty handler silences the signal. The SignalArgs object lives on the stack of the call: a
// handler must copy out what it needs later.
void UiObject::on_signal(const char* signal, std::function<void(const SignalArgs&)> handler) {
    host_->on(object_, signal, [handler = std::move(handler)](const QVariantList& args) {
        if (!handler) return;
        const VariantArgs a(args);
        handler(a);
    });
}

void UiObject::on_signal_values(const char* signal,
                                std::function<void(const QList<QVariant>&)> handler) {
    host_->on(object_, signal, [handler = std::move(handler)](const QVariantList& args) {
        if (handler) handler(args);
    });
}

// A signal is a method in the meta-object, so invoking it by name emits it.
void UiObject::emit_signal(const char* signal, const std::vector<UiValue>& args) {
    invoke_by_name(object_, signal, to_list(args));
}

void UiObject::emit_signal_values(const char* signal, const QList<QVariant>& args) {
    invoke_by_name(object_, signal, args);
}

void UiObject::call(const char* function, const std::vector<UiValue>& args) {
    invoke_by_name(object_, function, to_list(args));
}

// Null when the property is missing or holds something other than a QObject.
QObject* UiObject::object_property(const char* name) const {
    return read_property(object_, name).value<QObject*>();
}

void UiObject::report_wrong_model(const char* name, const char* expected) const {
    // The joined text is a temporary that lives until the call returns, so its c_str() must not be
    // kept beyond it.
    report_bridge_failure(object_, (std::string("holds no ") + expected + " in property").c_str(),
                          name);
}

}  // namespace dosario::gui
