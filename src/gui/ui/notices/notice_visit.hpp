#pragma once
// NoticeVisit: the user's arrival on a screen, told by its notices that name no event.

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace dosario::gui {

/// @brief Tells the notices of a screen the user enters (NoticeReport::enter), for the hosts
/// that bring a screen on the user's choice (one instance per QML engine).
class NoticeVisit final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(NoticeVisit)
  public:
    explicit NoticeVisit(QObject* parent = nullptr) : QObject(parent) {}
    static NoticeVisit* create(QQmlEngine*, QJSEngine*) { return new NoticeVisit(); }

    /// The user entered `screen`: its range, its count and the like are told, once, after the
    /// events of this moment. Not for a screen made where the user did not go.
    Q_INVOKABLE void enter(QQuickItem* screen) const;
};

}  // namespace dosario::gui
