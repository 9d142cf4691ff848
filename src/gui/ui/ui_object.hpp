#pragma once
// UiObject: typed, Qt-free access to one QML object (a window root or a UI global).

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class QObject;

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

    /// Installs the handler of a signal, replacing the previous one; an empty one is a no-op.
    void on_signal(const char* signal, std::function<void(const SignalArgs&)> handler);
    /// Emits a signal (runs its handler synchronously).
    void emit_signal(const char* signal, const std::vector<UiValue>& args = {});
    /// Calls a QML function of the object.
    void call(const char* function, const std::vector<UiValue>& args = {});

    /// The list model held by a property (nullptr when the property holds none).
    template <class Model>
    [[nodiscard]] Model* model(const char* name) const;
    [[nodiscard]] QObject* object_property(const char* name) const;

  private:
    QmlWindowHost* host_;
    QObject* object_;
};

template <class Model>
Model* UiObject::model(const char* name) const {
    return static_cast<Model*>(object_property(name));
}

}  // namespace dosario::gui
