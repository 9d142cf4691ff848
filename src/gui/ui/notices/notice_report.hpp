#pragma once
// NoticeReport: the one rule by which a notice is told to assistive technology as it changes.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>

namespace dosario::gui {

/// @brief Tells assistive technology of a notice (a failure, the outcome of the user's action)
/// each time it appears or says something new, as a screen reader hears a notification.
///
/// `item` is the notice's accessible object: its role is the notification role and its name what
/// it says. A screen reader speaks such an object when it reports itself shown ("showing" on the
/// Linux bridge), and only then: Qt 6.4 has no announcement of its own, and a screen reader leaves
/// a changed name unspoken on anything but the focused object. So the notice is reported shown
/// again whenever `text` changes while the item is visible. Qt reports the item shown itself when
/// it becomes visible, and that report stands for the change that comes with it. While `settled`
/// is false (what the notice tells is still arriving, such as a page's rows) nothing is told;
/// when it turns true the notice is told once, even unchanged: the action ended again. Notices of
/// one moment are told together after the events of that moment, `failure` ones last, as a screen
/// reader cuts an earlier notice short with a later one.
class NoticeReport : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(NoticeReport)
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool settled READ settled WRITE setSettled NOTIFY settledChanged)
    Q_PROPERTY(bool failure READ failure WRITE setFailure NOTIFY failureChanged)
    /// How many times this notice has been told by this rule (Qt's own reports left out).
    Q_PROPERTY(int reports READ reports NOTIFY reportsChanged)

  public:
    explicit NoticeReport(QObject* parent = nullptr);
    ~NoticeReport() override;

    [[nodiscard]] QQuickItem* item() const { return item_; }
    [[nodiscard]] QString text() const { return text_; }
    [[nodiscard]] bool settled() const { return settled_; }
    [[nodiscard]] bool failure() const { return failure_; }
    [[nodiscard]] int reports() const { return reports_; }

    void setItem(QQuickItem* item);
    void setText(const QString& text);
    void setSettled(bool settled);
    void setFailure(bool failure);

    void classBegin() override {}
    void componentComplete() override;

  signals:
    void itemChanged();
    void textChanged();
    void settledChanged();
    void failureChanged();
    void reportsChanged();

  private:
    // Tells every notice waiting to be told, results first and failures last.
    static void tell_waiting();
    [[nodiscard]] bool shown() const;
    // Marks the notice to be told once the current events are through, if it has anything to tell.
    void ask();
    void enqueue();
    // Tells the notice unless there is nothing to tell or Qt told it; `after_others` when other
    // notices were told before it in this moment. True when it was told.
    bool tell(bool after_others);
    void visibility_changed();

    QPointer<QQuickItem> item_;
    QMetaObject::Connection visible_watch_;
    QString text_;
    bool settled_ = true;
    bool failure_ = false;
    bool complete_ = false;
    bool asked_ = false;
    // Qt reported the item shown since the notice was last told: that report told it.
    bool shown_by_qt_ = false;
    bool was_visible_ = false;
    int reports_ = 0;
};

}  // namespace dosario::gui
