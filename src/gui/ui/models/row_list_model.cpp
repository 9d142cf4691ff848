/*
 * Stores rows as value lists, one value per field, and serves them to views by role, turning each
 * edit into the narrowest model signal it can. Role numbers come from position: the fields first,
 * then the aliases in sorted order, and reading, writing and change reporting all depend on that
 * one layout. Writes by name find their column and are converted to the type of the field's empty
 * value before they are stored. Whole-list updates compare old and new rows, so equal rows cause
 * no signal.
 */
#include "gui/ui/models/row_list_model.hpp"

#include <algorithm>

namespace dosario::gui {

namespace {
// Roles start above Qt::UserRole, so they don't collide with Qt's own roles.
constexpr int kFirstRole = Qt::UserRole + 1;
}

RowListModel::RowListModel(QList<QByteArray> fields, Values empty, QHash<QByteArray, int> aliases,
                           QObject* parent)
    : QAbstractListModel(parent),
      fields_(std::move(fields)),
      empty_(std::move(empty)),
      aliases_(std::move(aliases)),
      alias_names_(aliases_.keys()) {
    // A QHash has no fixed key order; sorting gives each alias the same role number in every run.
    std::sort(alias_names_.begin(), alias_names_.end());
}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

// Answers Qt::DisplayRole with the first field. A role past the fields is an alias: with 17 fields
// and the aliases createdAt and nationalCode, kFirstRole + 17 reads the column of createdAt and
// kFirstRole + 18 that of nationalCode. An unknown role, or a row too short for the column, gives
// an invalid QVariant.
QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Values& row = rows_[index.row()];
    if (role == Qt::DisplayRole) return row.value(0);
    const int column = role - kFirstRole;
    if (column >= 0 && column < fields_.size()) return row.value(column);
    const auto a = column - fields_.size();
    if (a >= 0 && a < alias_names_.size()) return row.value(aliases_.value(alias_names_[a]));
    return {};
}

bool RowListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    // Only named roles can be written; Qt::DisplayRole and Qt::EditRole have no entry here and are
    // refused.
    const QByteArray name = roleNames().value(role);
    if (name.isEmpty()) return false;
    return setProperty(index.row(), QString::fromUtf8(name), value);
}

QHash<int, QByteArray> RowListModel::roleNames() const {
    QHash<int, QByteArray> names;
    int role = kFirstRole;
    for (const auto& f : fields_) names.insert(role++, f);
    for (const auto& a : alias_names_) names.insert(role++, a);
    return names;
}

// Looks among the fields before the aliases, so a field wins over an alias of the same name; -1
// means neither has it.
int RowListModel::column_of(const QByteArray& name) const {
    const auto i = fields_.indexOf(name);
    if (i >= 0) return static_cast<int>(i);
    return aliases_.value(name, -1);
}

// Keeps each column to one type, so that later comparisons are like with like. For an integer
// field the text "12" becomes 12, while "abc" can't be converted and gives the field's empty
// value.
QVariant RowListModel::coerce(int column, const QVariant& value) const {
    QVariant v = value;
    const QVariant& like = empty_[column];
    if (v.metaType() != like.metaType() && !v.convert(like.metaType())) return like;
    return v;
}

// Updates the shared rows first, then inserts or removes the difference at the end. With 5 old
// rows and 3 new ones, rows 0 to 2 are compared and rows 3 to 4 removed.
void RowListModel::replace(const QList<Values>& rows) {
    const auto old_count = rows_.size();
    const auto new_count = rows.size();
    const auto common = std::min(old_count, new_count);
    // Neighbouring rows changed in the same roles are told in one signal.
    qsizetype run_start = -1;
    QList<int> run_roles;
    const auto end_run = [&](qsizetype end) {
        if (run_start < 0) return;
        emit dataChanged(index(static_cast<int>(run_start)), index(static_cast<int>(end - 1)),
                         run_roles);
        run_start = -1;
    };
    for (qsizetype i = 0; i < common; ++i) {
        if (rows_[i] == rows[i]) {
            end_run(i);
            continue;
        }
        QList<int> roles = changed_roles(rows_[i], rows[i]);
        rows_[i] = rows[i];
        // The same roles as the open run extend it without a signal; other roles close it at the
        // row before and start a new one.
        if (run_start >= 0 && roles == run_roles) continue;
        end_run(i);
        run_start = i;
        run_roles = std::move(roles);
    }
    // A run that reaches the last shared row is still open and must be told before rows are
    // inserted or removed.
    end_run(common);
    if (new_count > old_count) {
        beginInsertRows({}, static_cast<int>(old_count), static_cast<int>(new_count - 1));
        for (qsizetype i = old_count; i < new_count; ++i) rows_.push_back(rows[i]);
        endInsertRows();
    } else if (new_count < old_count) {
        beginRemoveRows({}, static_cast<int>(new_count), static_cast<int>(old_count - 1));
        rows_.resize(new_count);
        endRemoveRows();
    }
    if (new_count != old_count) emit countChanged();
}

void RowListModel::set_row(int row, const Values& values) {
    if (row < 0 || row >= count() || rows_[row] == values) return;
    const QList<int> roles = changed_roles(rows_[row], values);
    rows_[row] = values;
    emit dataChanged(index(row), index(row), roles);
}

// With 8 fields up to 3 changed ones are named; a fourth gives the empty list, which dataChanged
// takes as all roles.
QList<int> RowListModel::changed_roles(const Values& before, const Values& after) const {
    // Past a quarter of the fields, naming them costs more than it saves: all roles changed.
    const qsizetype most = fields_.size() / 4 + 1;
    // Compared where they are, not copied out; a row short of fields reads empty values there.
    const QVariant none;
    const auto at = [&none](const Values& row, qsizetype c) -> const QVariant& {
        return c < row.size() ? row.at(c) : none;
    };
    QList<int> roles;
    qsizetype changed = 0;
    for (qsizetype c = 0; c < fields_.size(); ++c) {
        if (at(before, c) == at(after, c)) continue;
        if (++changed > most) return {};
        roles.append(kFirstRole + static_cast<int>(c));
        // Qt::DisplayRole reads the first field, so it changes with it.
        if (c == 0) roles.append(Qt::DisplayRole);
    }
    // An alias changes with the field it reads.
    for (qsizetype a = 0; a < alias_names_.size(); ++a) {
        const int column = aliases_.value(alias_names_[a]);
        if (at(before, column) != at(after, column)) {
            roles.append(kFirstRole + static_cast<int>(fields_.size() + a));
        }
    }
    return roles;
}

void RowListModel::append_row(const Values& values) {
    beginInsertRows({}, count(), count());
    rows_.push_back(values);
    endInsertRows();
    emit countChanged();
}

void RowListModel::append_rows(const QList<Values>& rows) {
    if (rows.isEmpty()) return;
    beginInsertRows({}, count(), count() + static_cast<int>(rows.size()) - 1);
    rows_.append(rows);
    endInsertRows();
    emit countChanged();
}

void RowListModel::remove_row(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

QVariantMap RowListModel::get(int row) const {
    if (row < 0 || row >= count()) return {};
    return to_map(rows_[row]);
}

bool RowListModel::setProperty(int row, const QString& field, const QVariant& value) {
    const int column = column_of(field.toUtf8());
    if (row < 0 || row >= count() || column < 0) return false;
    Values values = rows_[row];
    // The column is indexed directly, so a stored row needs a value for each field. A value that
    // can't be converted still counts as set, to the field's empty value.
    values[column] = coerce(column, value);
    set_row(row, values);
    return true;
}

void RowListModel::append(const QVariantMap& row) {
    append_row(from_map(row));
}
void RowListModel::remove(int row) {
    remove_row(row);
}
void RowListModel::clear() {
    replace({});
}

// Starts from the empty row, so absent members keep their empty values and unknown ones are
// ignored. Keys come in sorted order: if the map holds both a field and its alias, the later key
// wins, as tradeName does over name.
RowListModel::Values RowListModel::from_map(const QVariantMap& map) const {
    Values values = empty_;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const int column = column_of(it.key().toUtf8());
        if (column >= 0) values[column] = coerce(column, it.value());
    }
    return values;
}

QVariantMap RowListModel::to_map(const Values& values) const {
    QVariantMap map;
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        map.insert(QString::fromUtf8(fields_[i]), values.value(i));
    }
    for (auto it = aliases_.begin(); it != aliases_.end(); ++it) {
        map.insert(QString::fromUtf8(it.key()), values.value(it.value()));
    }
    return map;
}

}  // namespace dosario::gui
