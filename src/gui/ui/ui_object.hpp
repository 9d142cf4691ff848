#pragma once
// UiObject: typed, Qt-free access to one QML object (a window root or a UI global).

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <QObject>

class QObject;
class QVariant;
template <typename T>
class QList;

namespace dosario::gui {

class QmlWindowHost;

/// @brief The arguments of a QML signal, read by position.
class SignalArgs {
  public:
    virtual ~SignalArgs() = default;
    [[nodiscard]] virtual std::string str(int i) const = 0;
    [[nodiscard]] virtual bool boolean(int i) const = 0;
    [[nodiscard]] virtual std::int32_t integer(int i) const = 0;
    [[nodiscard]] virtual double real(int i) const = 0;
};

/// A value passed to a QML function or signal.
using UiValue = std::variant<bool, std::int32_t, double, std::string>;

/// @brief Base of the facades: property access, handler installation and invocation on one
/// QML object of a window. UI thread only.
class UiObject {
  public:
    [[nodiscard]] QObject* object() const noexcept { return object_; }
    [[nodiscard]] QmlWindowHost& host() const noexcept { return *host_; }

  protected:
    UiObject(QmlWindowHost& host, QObject* object) : host_(&host), object_(object) {}

    void set_bool(const char* name, bool v);
    [[nodiscard]] bool get_bool(const char* name) const;
    void set_int(const char* name, std::int32_t v);
    [[nodiscard]] std::int32_t get_int(const char* name) const;
    void set_real(const char* name, double v);
    [[nodiscard]] double get_real(const char* name) const;
    void set_string(const char* name, const std::string& v);
    [[nodiscard]] std::string get_string(const char* name) const;

    /// A property of any type (for example a row as a JS object).
    void set_value(const char* name, const QVariant& v);
    [[nodiscard]] QVariant get_value(const char* name) const;

    /// Installs the handler of a signal, replacing the previous one; an empty one is a no-op.
    void on_signal(const char* signal, std::function<void(const SignalArgs&)> handler);
    /// Same, with the signal's arguments as they come.
    void on_signal_values(const char* signal, std::function<void(const QList<QVariant>&)> handler);
    /// Emits a signal (runs its handler synchronously).
    void emit_signal(const char* signal, const std::vector<UiValue>& args = {});
    /// Calls a QML function of the object.
    void call(const char* function, const std::vector<UiValue>& args = {});
    /// Emits a signal with arguments as they are.
    void emit_signal_values(const char* signal, const QList<QVariant>& args);

    /// The list model held by a property (nullptr when the property holds none).
    template <class Model>
    [[nodiscard]] Model* model(const char* name) const;
    [[nodiscard]] QObject* object_property(const char* name) const;
    /// Replaces the rows of the model a property holds; nothing when it holds none.
    template <class Model, class Rows>
    void set_model_rows(const char* name, const Rows& rows) {
        if (Model* m = model<Model>(name)) m->set_rows(rows);
    }
    /// The rows of the model a property holds (none when it holds no such model).
    template <class Model>
    [[nodiscard]] auto model_rows(const char* name) const {
        const Model* m = model<Model>(name);
        return m != nullptr ? m->rows() : decltype(m->rows()){};
    }

  private:
    /// Logs and counts a model property that holds no model of the expected class.
    void report_wrong_model(const char* name, const char* expected) const;

    QmlWindowHost* host_;
    QObject* object_;
};

/// @brief The root element of a window, for the window facades (`AppWindow`, `WizardWindow`).
class WindowRoot final : public UiObject {
  public:
    explicit WindowRoot(QmlWindowHost& host);
    using UiObject::call;
    using UiObject::get_bool;
    using UiObject::get_int;
    using UiObject::get_real;
    using UiObject::get_string;
    using UiObject::model_rows;
    using UiObject::on_signal;
    using UiObject::on_signal_values;
    using UiObject::set_bool;
    using UiObject::set_int;
    using UiObject::set_model_rows;
    using UiObject::set_real;
    using UiObject::set_string;
};

template <class Model>
Model* UiObject::model(const char* name) const {
    QObject* held = object_property(name);
    auto* model = qobject_cast<Model*>(held);
    if (model == nullptr) report_wrong_model(name, Model::staticMetaObject.className());
    return model;
}

}  // namespace dosario::gui
