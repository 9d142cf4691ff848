#pragma once
// NoticeReport: the one rule by which a notice is told to assistive technology as it changes.

#include <QtQml/qqmlregistration.h>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace dosario::gui {

/// @brief Tells assistive technology of a notice (a failure, the outcome of the user's action)
/// once for each event that gives it its text, as a screen reader hears a notification.
///
/// `item` is the notice's accessible object: its role is the notification role, its name what
/// it says, and its parent item the notice as drawn. A screen reader speaks such an object when
/// it reports itself shown ("showing" on the Linux bridge), and only then: Qt 6.4 has no
/// announcement of its own, and a screen reader leaves a changed name unspoken on anything but
/// the focused object. So this rule alone shows the item, and only to tell it: it is hidden from
/// the start, shown (or, already shown, reported shown again) when the notice has an event
/// untold while it is on screen, and hidden for good as soon as the notice empties or leaves the
/// screen. Qt reports an item shown whenever it becomes visible, and counts an item taken out of
/// its parent (as a Loader or a destructor does to a screen being torn down) as visible: an item
/// of its own would be heard again, or heard empty, each time its screen is swapped or torn down.
///
/// An event is named by `serial`, which the notice's producer takes from next_notice_serial for
/// each one (a sign-in that failed, a name the save dialog refused): a serial is told once in the
/// whole program, by the first notice that shows it on screen, even when it says what the last
/// one said, and never again by a notice shown again or made anew with it (the sign-in error of
/// the user picker and of the password panel, made with each). A text change under the same
/// serial belongs to its event: told with it while it is untold, never on its own. A notice whose
/// producer names no event (`serial` 0: the summary of a page, a count of rows) has one in each
/// change of its text and each time `settled` turns true (the action ended again, even with the
/// same text). A notice made with its screen has nothing untold but a serial not yet told: a
/// screen made where the user did not go (the pages made anew at sign-in) is quiet. The user's
/// arrival is the event of the notices without a serial on the screen entered (`enter`): each
/// tells what it says then, once, after the screen's own reports; entering again is a new visit.
///
/// A screen reader asks what a notification says only as it comes to the report of its showing,
/// which may be after the notice has emptied again, or gone (the next sign-in attempt empties the
/// failure of the last one, and the line made for it goes). So the item is named by `name`: the
/// text, or, once that has emptied, what the notice said when it was last told; and an item told
/// a moment before its notice is destroyed stays a while longer, hidden and out of every screen,
/// owned by its window. No notification is ever read empty, nor gone with a report on its way.
///
/// While `settled` is false (what the notice tells is still arriving, or the action is still
/// running) nothing is told: the text it holds when it settles is told, once. Notices of one
/// moment are told together after the events of that moment, so that the texts an event sets
/// one after the other are told as the last of them, once; `failure` ones go last, as a screen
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
    /// The event that gave the notice its text (next_notice_serial), 0 for none.
    Q_PROPERTY(int serial READ serial WRITE setSerial NOTIFY serialChanged)
    /// What the item says to assistive technology: the text, or, while that is empty, what it said
    /// when it was last told ("" before it ever was).
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    /// How many times this notice has been told.
    Q_PROPERTY(int reports READ reports NOTIFY reportsChanged)

  public:
    explicit NoticeReport(QObject* parent = nullptr);
    ~NoticeReport() override;

    [[nodiscard]] QQuickItem* item() const { return item_; }
    [[nodiscard]] QString text() const { return text_; }
    [[nodiscard]] bool settled() const { return settled_; }
    [[nodiscard]] bool failure() const { return failure_; }
    [[nodiscard]] int serial() const { return serial_; }
    [[nodiscard]] int reports() const { return reports_; }
    [[nodiscard]] QString name() const { return text_.isEmpty() ? told_ : text_; }

    void setItem(QQuickItem* item);
    void setText(const QString& text);
    void setSettled(bool settled);
    void setFailure(bool failure);
    void setSerial(int serial);

    void classBegin() override {}
    void componentComplete() override;

    /// The user entered `screen` (went to the page it is, opened it again): once the current
    /// events are through (the screen made, what it says set), each notice on it without a
    /// serial of its own (a range, a count) has what it says untold, and tells it, or tells it
    /// as it settles.
    static void enter(QQuickItem* screen);

  signals:
    void itemChanged();
    void textChanged();
    void settledChanged();
    void failureChanged();
    void serialChanged();
    void nameChanged();
    void reportsChanged();

  private:
    // Tells every notice waiting to be told, results first and failures last.
    static void tell_waiting();
    // On screen: in a window, its notice visible.
    [[nodiscard]] bool host_shown() const;
    // Whether the notice's serial names an event that no notice has told yet.
    [[nodiscard]] bool serial_untold() const;
    // Marks the notice to be told once the current events are through, if it has something
    // untold and is on screen.
    void ask();
    // Tells the notice if it still has something untold and is on screen.
    void tell();
    // Hides the item, if this rule had shown it.
    void lower();
    // Keeps the item, as its notice is destroyed, if it was told a moment ago.
    void keep();
    void watch_host();
    void host_visibility();
    void item_visibility();

    QPointer<QQuickItem> item_;
    QMetaObject::Connection visible_watch_;
    QMetaObject::Connection host_watch_;
    QMetaObject::Connection parent_watch_;
    QMetaObject::Connection window_watch_;
    QMetaObject::Connection owner_watch_;
    QString text_;
    QString told_;                    ///< what the notice said when it was last told
    QPointer<QQuickWindow> told_in_;  ///< the window it was last told in
    QElapsedTimer told_at_;           ///< since it was last told
    bool settled_ = true;
    bool failure_ = false;
    int serial_ = 0;
    bool complete_ = false;
    bool asked_ = false;
    // The notice has an event not told yet: its serial's, or (without one) a change of its text
    // or the end of its action.
    bool untold_ = false;
    // This rule has shown the item (it stays shown while its notice is on screen).
    bool raised_ = false;
    int reports_ = 0;
};

}  // namespace dosario::gui
