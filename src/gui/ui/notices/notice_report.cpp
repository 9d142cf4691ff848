#include "gui/ui/notices/notice_report.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

namespace dosario::gui {
namespace {

/// The notices to be told once the current events are through, in the order they asked.
std::vector<QPointer<NoticeReport>>& waiting() {
    static std::vector<QPointer<NoticeReport>> list;
    return list;
}

/// Every notice made and not yet destroyed, to find those on a screen the user enters.
std::vector<NoticeReport*>& live() {
    static std::vector<NoticeReport*> list;
    return list;
}

/// How long an item told stays after its notice goes: a screen reader comes to a report when it
/// has spoken what came before, which a busy desktop can take a second or more to do.
constexpr std::chrono::seconds kHeardWithin{5};

/// The serials told so far. Each is one event of the program (a few a minute at most), so they
/// are kept for good: a notice made anew long after may show one again.
QSet<int>& told_serials() {
    static QSet<int> serials;
    return serials;
}

}  // namespace

NoticeReport::NoticeReport(QObject* parent) : QObject(parent) {
    live().push_back(this);
}

NoticeReport::~NoticeReport() {
    std::erase(live(), this);
}

void NoticeReport::enter(QQuickItem* screen) {
    if (screen == nullptr) return;
    // Weighed once the events that brought the screen are through: the page the host switches
    // to is made by then, and what it says is set.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [screen = QPointer<QQuickItem>(screen)] {
            if (screen == nullptr) return;
            for (NoticeReport* n : live()) {
                const QQuickItem* item = n->item_;
                if (item == nullptr || n->serial_ != 0 || !n->complete_ || n->text_.isEmpty())
                    continue;
                if (item != screen && !screen->isAncestorOf(item)) continue;
                // What it says is news to the user arriving, as a change of its text would be;
                // a notice still settling tells it as it settles.
                n->untold_ = true;
                n->ask();
            }
        },
        Qt::QueuedConnection);
}

void NoticeReport::setItem(QQuickItem* item) {
    if (item_ == item) return;
    QObject::disconnect(visible_watch_);
    QObject::disconnect(host_watch_);
    QObject::disconnect(parent_watch_);
    QObject::disconnect(window_watch_);
    QObject::disconnect(owner_watch_);
    lower();
    item_ = item;
    if (item != nullptr) {
        // The item is shown only to be told: it starts hidden, whatever it was made with.
        item->setVisible(false);
        visible_watch_ =
            connect(item, &QQuickItem::visibleChanged, this, &NoticeReport::item_visibility);
        parent_watch_ = connect(item, &QQuickItem::parentChanged, this, &NoticeReport::watch_host);
        window_watch_ =
            connect(item, &QQuickItem::windowChanged, this, &NoticeReport::host_visibility);
        // The notice that owns the item (its parent object) is destroyed before the objects it
        // owns, and says so first.
        if (QObject* owner = item->parent(); owner != nullptr) {
            owner_watch_ = connect(owner, &QObject::destroyed, this, [this, owner] {
                if (item_ != nullptr && item_->parent() == owner) keep();
            });
        }
        watch_host();
    }
    emit itemChanged();
}

void NoticeReport::setText(const QString& text) {
    if (text_ == text) return;
    const QString said = name();
    text_ = text;
    emit textChanged();
    if (name() != said) emit nameChanged();
    if (text.isEmpty()) {
        // Gone quiet: nothing to tell, and an empty notification is never shown.
        if (serial_ == 0) untold_ = false;
        lower();
        return;
    }
    // What a notice is made with is weighed as it completes.
    if (!complete_) return;
    // Without a serial, the change is the event; with one, it is part of the serial's event,
    // told with it if that is still untold.
    if (serial_ == 0) untold_ = true;
    ask();
}

void NoticeReport::setSettled(bool settled) {
    if (settled_ == settled) return;
    settled_ = settled;
    emit settledChanged();
    if (settled && !text_.isEmpty()) {
        // The action ended again: without a serial, what it ended with is told, even unchanged;
        // with one, the serial's event if it is still untold.
        if (serial_ == 0) untold_ = true;
        ask();
    }
}

void NoticeReport::setFailure(bool failure) {
    if (failure_ == failure) return;
    failure_ = failure;
    emit failureChanged();
}

void NoticeReport::setSerial(int serial) {
    if (serial_ == serial) return;
    serial_ = serial;
    emit serialChanged();
    if (!complete_) return;
    untold_ = serial_untold();
    ask();
}

void NoticeReport::componentComplete() {
    complete_ = true;
    // Made with its screen, a notice has nothing new to tell, unless it shows an event that no
    // notice has told (such as the failure it is made for).
    untold_ = serial_untold();
    ask();
}

bool NoticeReport::serial_untold() const {
    return serial_ != 0 && !told_serials().contains(serial_);
}

void NoticeReport::keep() {
    // Told a moment ago, its report may still be on its way to a screen reader, which then asks
    // what the item says: an item gone by then would be read as a notification with nothing to
    // say. So the item stays (hidden, out of every screen, saying what it told) for as long as a
    // screen reader takes to come to a report, owned by the window it was told in; a window
    // being torn down takes its own with it.
    if (item_ == nullptr || told_in_ == nullptr || told_in_->contentItem() == nullptr ||
        !told_at_.isValid() || told_at_.hasExpired(std::chrono::milliseconds(kHeardWithin).count()))
        return;
    item_->setParent(told_in_);
    QTimer::singleShot(kHeardWithin, item_, &QObject::deleteLater);
}

void NoticeReport::watch_host() {
    QObject::disconnect(host_watch_);
    QQuickItem* host = item_ != nullptr ? item_->parentItem() : nullptr;
    if (host != nullptr) {
        host_watch_ =
            connect(host, &QQuickItem::visibleChanged, this, &NoticeReport::host_visibility);
    }
    host_visibility();
}

bool NoticeReport::host_shown() const {
    if (item_ == nullptr || item_->window() == nullptr) return false;
    const QQuickItem* host = item_->parentItem();
    return host != nullptr && host->isVisible();
}

void NoticeReport::host_visibility() {
    if (host_shown()) {
        // Shown (again): told if it has something untold, such as a change made while hidden.
        ask();
    } else {
        lower();
    }
}

void NoticeReport::item_visibility() {
    // Hidden with its screen (a panel swapped out, a Loader ending, the window going), the item
    // is hidden for good: Qt 6.4 counts an item taken out of its parent as visible again, and
    // reports it shown as its screen is torn down (it would be heard, often emptied).
    if (raised_ && !item_->isVisible()) lower();
}

void NoticeReport::lower() {
    if (!raised_) return;
    raised_ = false;
    if (item_ != nullptr) item_->setVisible(false);
}

void NoticeReport::ask() {
    if (!complete_ || !untold_ || !settled_ || text_.isEmpty() || !host_shown()) return;
    if (asked_) return;
    asked_ = true;
    waiting().push_back(this);
    if (waiting().size() == 1) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &NoticeReport::tell_waiting,
                                  Qt::QueuedConnection);
    }
}

void NoticeReport::tell_waiting() {
    std::vector<QPointer<NoticeReport>> now;
    now.swap(waiting());
    std::stable_partition(now.begin(), now.end(), [](const QPointer<NoticeReport>& n) {
        return n != nullptr && !n->failure_;
    });
    for (const auto& n : now) {
        if (n != nullptr) n->tell();
    }
}

void NoticeReport::tell() {
    asked_ = false;
    if (!untold_ || !settled_ || text_.isEmpty() || !host_shown()) return;
    untold_ = false;
    if (serial_ != 0) {
        // Told already by another notice that showed the same event.
        if (told_serials().contains(serial_)) return;
        told_serials().insert(serial_);
    }
    told_ = text_;
    told_in_ = item_->window();
    told_at_.start();
    if (raised_) {
        // Already shown: reported shown again, with what it says now.
        QAccessibleEvent shown_again(item_.data(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown_again);
    } else {
        // Qt reports it shown as it becomes visible, its name already what it says.
        raised_ = true;
        item_->setVisible(true);
    }
    ++reports_;
    emit reportsChanged();
}

}  // namespace dosario::gui
