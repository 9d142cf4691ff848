#pragma once
// RowListModel: the list model behind every row model; replacing rows updates them in place.

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QVariant>

namespace dosario::gui {

/// @brief A list of rows with one role per field (camelCase names). Replacing the rows with as
/// many rows changes them in place (`dataChanged`, naming the roles that changed when they are
/// few), so delegates and a focused editor survive and only what changed is updated; more or
/// fewer rows are inserted or removed at the end.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    using Values = QVariantList;

    [[nodiscard]] int count() const { return static_cast<int>(rows_.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    /// Replaces all rows (in place where a row exists already).
    void replace(const QList<Values>& rows);
    [[nodiscard]] const QList<Values>& values() const { return rows_; }
    /// Replaces one row; out-of-range indexes are ignored.
    void set_row(int row, const Values& values);
    void append_row(const Values& values);
    /// Appends `rows` at the end with one insertion (nothing for none).
    void append_rows(const QList<Values>& rows);
    void remove_row(int row);

    /// The row as an object with one member per field ({} when out of range).
    Q_INVOKABLE QVariantMap get(int row) const;
    /// Sets one field of one row, by role name; false when there is no such row or field.
    Q_INVOKABLE bool setProperty(int row, const QString& field, const QVariant& value);
    /// Appends a row given as an object (missing fields take their empty value).
    Q_INVOKABLE void append(const QVariantMap& row);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void clear();
    /// A row with every field at its empty value.
    Q_INVOKABLE QVariantMap emptyRow() const { return to_map(empty_); }

    /// Converts an object with field members to the row's values, in field order.
    [[nodiscard]] Values from_map(const QVariantMap& map) const;
    [[nodiscard]] QVariantMap to_map(const Values& values) const;

  signals:
    void countChanged();

  protected:
    /// `fields`: role names in field order, with the empty value of each; `aliases`: further role
    /// names that read and write one of the fields.
    RowListModel(QList<QByteArray> fields, Values empty, QHash<QByteArray, int> aliases,
                 QObject* parent);

  private:
    [[nodiscard]] int column_of(const QByteArray& name) const;
    [[nodiscard]] QVariant coerce(int column, const QVariant& value) const;
    // The roles whose values differ between two versions of a row; none (meaning all) when many
    // do.
    [[nodiscard]] QList<int> changed_roles(const Values& before, const Values& after) const;

    QList<QByteArray> fields_;
    Values empty_;
    QHash<QByteArray, int> aliases_;
    QList<QByteArray> alias_names_;  // sorted; their roles follow the fields' roles
    QList<Values> rows_;
};

}  // namespace dosario::gui
