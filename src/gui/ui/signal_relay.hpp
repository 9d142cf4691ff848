#pragma once
// SignalRelay: forwards any QML signal of an object to a C++ handler with its arguments.

#include <functional>

#include <QObject>
#include <QVariantList>

namespace dosario::gui {

/// @brief Connects one signal (by name) of a QML object to a replaceable C++ handler.
class SignalRelay final : public QObject {
  public:
    using Handler = std::function<void(const QVariantList&)>;

    /// Relays `signal_name` of `sender`; false when the object has no such signal.
    SignalRelay(QObject* sender, const char* signal_name, QObject* parent);

    [[nodiscard]] bool connected() const noexcept { return connected_; }
    /// Replaces the handler; an empty handler makes the signal a no-op.
    void set_handler(Handler handler) { handler_ = std::move(handler); }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override;

  private:
    QList<QMetaType> types_;
    Handler handler_;
    bool connected_ = false;
};

}  // namespace dosario::gui
