#pragma once
// NoticeSerial: the one counter that names each event giving a notice its text.

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace dosario::gui {

/// A serial never given before in this program (1, 2, …): the identity of one event that gives
/// a notice its text (a failed sign-in, a file saved, a name refused), so that NoticeReport tells
/// that event once wherever it is shown, and tells a new one even when it says what the last one
/// said. 0 names no event. Safe to call from any thread.
[[nodiscard]] int next_notice_serial();

/// @brief `next_notice_serial` for QML (one instance per QML engine, all on the same counter).
class NoticeSerial final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(NoticeSerial)
  public:
    explicit NoticeSerial(QObject* parent = nullptr) : QObject(parent) {}
    static NoticeSerial* create(QQmlEngine*, QJSEngine*) { return new NoticeSerial(); }

    /// A serial for a new event, from `next_notice_serial`.
    Q_INVOKABLE int next() const { return next_notice_serial(); }
};

}  // namespace dosario::gui
