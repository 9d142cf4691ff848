#include "gui/ui/notices/notice_report.hpp"

#include <algorithm>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>

namespace dosario::gui {
namespace {

/// The notices to be told once the current events are through, in the order they asked.
std::vector<QPointer<NoticeReport>>& waiting() {
    static std::vector<QPointer<NoticeReport>> list;
    return list;
}

}  // namespace

NoticeReport::NoticeReport(QObject* parent) : QObject(parent) {}

NoticeReport::~NoticeReport() = default;

void NoticeReport::setItem(QQuickItem* item) {
    if (item_ == item) return;
    QObject::disconnect(visible_watch_);
    item_ = item;
    was_visible_ = shown();
    if (item != nullptr) {
        visible_watch_ =
            connect(item, &QQuickItem::visibleChanged, this, &NoticeReport::visibility_changed);
    }
    emit itemChanged();
    if (complete_) ask();
}

void NoticeReport::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    emit textChanged();
    if (complete_) ask();
}

void NoticeReport::setSettled(bool settled) {
    if (settled_ == settled) return;
    settled_ = settled;
    emit settledChanged();
    if (complete_ && settled) ask();
}

void NoticeReport::setFailure(bool failure) {
    if (failure_ == failure) return;
    failure_ = failure;
    emit failureChanged();
}

void NoticeReport::componentComplete() {
    complete_ = true;
    // A notice made already showing (by a Loader, say) is told as it comes.
    ask();
}

bool NoticeReport::shown() const {
    return item_ != nullptr && item_->isVisible();
}

void NoticeReport::visibility_changed() {
    const bool now = shown();
    if (now && !was_visible_) {
        // Qt reports an accessible item shown as it becomes visible; the changes that come with
        // it are told by that report, and this one waits only to drop them.
        shown_by_qt_ = true;
        enqueue();
    }
    was_visible_ = now;
}

void NoticeReport::ask() {
    if (settled_ && shown() && !text_.isEmpty()) enqueue();
}

void NoticeReport::enqueue() {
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
    bool told = false;
    for (const auto& n : now) {
        if (n != nullptr) told = n->tell(told) || told;
    }
}

bool NoticeReport::tell(bool after_others) {
    asked_ = false;
    // Qt's report came before the others of this moment, which would cut a failure short.
    const bool told_by_qt = shown_by_qt_ && !(failure_ && after_others);
    shown_by_qt_ = false;
    if (told_by_qt || !settled_ || !shown() || text_.isEmpty()) return false;
    QAccessibleEvent shown_again(item_.data(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown_again);
    ++reports_;
    emit reportsChanged();
    return true;
}

}  // namespace dosario::gui
