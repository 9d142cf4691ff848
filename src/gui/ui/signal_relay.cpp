/*
 * Receives a signal in a slot that exists only as a number, since the class has no meta-object of
 * its own. The constructor finds the signal and records its parameter types; qt_metacall later
 * uses them to turn the raw arguments into variants for the handler.
 */
#include "gui/ui/signal_relay.hpp"

#include <QMetaMethod>

namespace dosario::gui {

SignalRelay::SignalRelay(QObject* sender, const char* signal_name, QObject* parent)
    : QObject(parent) {
    const QMetaObject* mo = sender->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal || m.name() != signal_name) continue;
        for (int p = 0; p < m.parameterCount(); ++p) types_.push_back(m.parameterMetaType(p));
        // The slot's number is the first past QObject's own methods, so QObject::qt_metacall
        // subtracts that count and leaves id 0 below.
        connected_ = QMetaObject::connect(sender, i, this, metaObject()->methodCount(),
                                          Qt::DirectConnection) != nullptr;
        break;
    }
}

int SignalRelay::qt_metacall(QMetaObject::Call call, int id, void** args) {
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
    if (id == 0) {
        QVariantList values;
        values.reserve(types_.size());
        for (int i = 0; i < types_.size(); ++i) {
            const QMetaType t = types_[i];
            if (t.id() == QMetaType::QVariant) {
                // args[0] is the return slot, so parameter i sits at i + 1.
                values.push_back(*reinterpret_cast<QVariant*>(args[i + 1]));
            } else {
                values.push_back(QVariant(t, args[i + 1]));
            }
        }
        if (handler_) handler_(values);
    }
    return id - 1;
}

}  // namespace dosario::gui
