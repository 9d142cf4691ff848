#include "gui/ui/ui_object.hpp"

#include <QMetaMethod>
#include <QObject>
#include <QVariant>

#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {

namespace {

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

// Invokes a method of the object by name with QVariant arguments (QML methods and signals take
// QVariant or typed parameters; the meta-object converts).
void invoke_method(QObject* obj, const char* name, const QVariantList& args) {
    const QMetaObject* mo = obj->metaObject();
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() != name || m.parameterCount() != args.size()) continue;
        QVariantList converted = args;
        void* argv[11] = {nullptr};
        for (int k = 0; k < converted.size() && k < 10; ++k) {
            const QMetaType type = m.parameterMetaType(k);
            if (type.id() != QMetaType::QVariant) converted[k].convert(type);
            argv[k + 1] = type.id() == QMetaType::QVariant ? static_cast<void*>(&converted[k])
                                                           : converted[k].data();
        }
        QVariant ret;
        if (m.returnMetaType().isValid() && m.returnMetaType().id() != QMetaType::Void) {
            ret = QVariant(m.returnMetaType());
            argv[0] = ret.data();
        }
        QMetaObject::metacall(obj, QMetaObject::InvokeMetaMethod, m.methodIndex(), argv);
        return;
    }
}

}  // namespace

void UiObject::set_bool(const char* name, bool v) {
    object_->setProperty(name, v);
}
bool UiObject::get_bool(const char* name) const {
    return object_->property(name).toBool();
}
void UiObject::set_int(const char* name, std::int32_t v) {
    object_->setProperty(name, v);
}
std::int32_t UiObject::get_int(const char* name) const {
    return object_->property(name).toInt();
}
void UiObject::set_real(const char* name, double v) {
    object_->setProperty(name, v);
}
double UiObject::get_real(const char* name) const {
    return object_->property(name).toDouble();
}
void UiObject::set_string(const char* name, const std::string& v) {
    object_->setProperty(name, QString::fromStdString(v));
}
std::string UiObject::get_string(const char* name) const {
    return object_->property(name).toString().toStdString();
}

void UiObject::on_signal(const char* signal, std::function<void(const SignalArgs&)> handler) {
    host_->on(object_, signal, [handler = std::move(handler)](const QVariantList& args) {
        if (!handler) return;
        const VariantArgs a(args);
        handler(a);
    });
}

void UiObject::emit_signal(const char* signal, const std::vector<UiValue>& args) {
    invoke_method(object_, signal, to_list(args));
}

void UiObject::call(const char* function, const std::vector<UiValue>& args) {
    invoke_method(object_, function, to_list(args));
}

QObject* UiObject::object_property(const char* name) const {
    return object_->property(name).value<QObject*>();
}

}  // namespace dosario::gui
