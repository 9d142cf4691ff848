/*
 * Mirrors another model's rows but keeps some row slots when the source shrinks, so views can
 * reuse their delegates instead of destroying and creating them. The first used_ slots show source
 * rows and the rest read as empty, so slots_ is never below used_ once an update is done. Source
 * signals lead to follow, which refreshes, grows and then trims the slots.
 */
#include "gui/ui/models/row_slots_model.hpp"

#include <algorithm>

namespace dosario::gui {

RowSlotsModel::RowSlotsModel(QObject* parent) : QAbstractListModel(parent) {}

int RowSlotsModel::source_rows() const {
    return source_ != nullptr ? source_->rowCount() : 0;
}

void RowSlotsModel::setSource(QAbstractItemModel* source) {
    if (source == source_) return;
    // Without this the old source would go on driving the slots.
    if (source_ != nullptr) source_->disconnect(this);
    beginResetModel();
    source_ = source;
    const int old_used = used_;
    // A new source starts with exactly its own rows; spare slots are not carried over.
    used_ = slots_ = source_rows();
    endResetModel();
    if (source_ != nullptr) {
        const auto from = [this](const QModelIndex&, int first, int) { follow(first); };
        connect(source_, &QAbstractItemModel::rowsInserted, this, from);
        connect(source_, &QAbstractItemModel::rowsRemoved, this, from);
        connect(source_, &QAbstractItemModel::rowsMoved, this, [this] { follow(0); });
        connect(source_, &QAbstractItemModel::modelReset, this, [this] { follow(0); });
        connect(source_, &QAbstractItemModel::layoutChanged, this, [this] { follow(0); });
        connect(source_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& top, const QModelIndex& bottom, const QList<int>& roles) {
                    // Limits the range to the rows mirrored so far.
                    const int last = std::min(bottom.row(), used_ - 1);
                    if (top.row() <= last) emit dataChanged(index(top.row()), index(last), roles);
                });
        connect(source_, &QObject::destroyed, this, [this] { drop_source(); });
    }
    emit sourceChanged();
    emit countChanged();
    if (used_ != old_used) emit sourceCountChanged();
}

// Runs while the source is being destroyed, so it only forgets the pointer and never calls the
// model.
void RowSlotsModel::drop_source() {
    beginResetModel();
    source_ = nullptr;
    const bool had_rows = used_ != 0;
    used_ = slots_ = 0;
    endResetModel();
    emit sourceChanged();
    emit countChanged();
    if (had_rows) emit sourceCountChanged();
}

void RowSlotsModel::setKeep(int keep) {
    keep = std::max(keep, 0);
    if (keep == keep_) return;
    keep_ = keep;
    emit keepChanged();
    const int old_slots = slots_;
    trim();
    if (slots_ != old_slots) emit countChanged();
}

// Takes over the source's new row count, with rows before `first` unchanged. If 2 rows are
// inserted at row 1 of 5, slots 1 to 4 are told as changed and slots 5 to 6 inserted.
void RowSlotsModel::follow(int first) {
    const int old_slots = slots_;
    const int old_used = used_;
    used_ = source_rows();
    // Slots that held or now hold a row from `first` on show other content.
    const int last_changed = std::min(used_, slots_) - 1;
    if (first <= last_changed) emit dataChanged(index(std::max(first, 0)), index(last_changed));
    if (used_ > slots_) {
        beginInsertRows({}, slots_, used_ - 1);
        slots_ = used_;
        endInsertRows();
    }
    trim();
    if (used_ != old_used) emit sourceCountChanged();
    if (slots_ != old_slots) emit countChanged();
}

// Removes slots beyond both the used ones and keep_, and never adds any. With keep_ at 10 and a
// source going from 12 rows to 4, 10 slots stay, 6 of them spare.
void RowSlotsModel::trim() {
    const int wanted = std::max(used_, std::min(slots_, keep_));
    if (slots_ <= wanted) return;
    beginRemoveRows({}, wanted, slots_ - 1);
    slots_ = wanted;
    endRemoveRows();
}

int RowSlotsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : slots_;
}

QVariant RowSlotsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.row() >= used_ || source_ == nullptr) {
        return {};
    }
    return source_->data(source_->index(index.row(), 0), role);
}

QHash<int, QByteArray> RowSlotsModel::roleNames() const {
    return source_ != nullptr ? source_->roleNames() : QHash<int, QByteArray>{};
}

}  // namespace dosario::gui
