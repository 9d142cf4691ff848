#pragma once
// RowSlotsModel: a list model's rows in slots that outlive them, so a view keeps its delegates
// while the list shrinks and grows again.

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QPointer>

namespace dosario::gui {

/// @brief The rows of `source`, each in a slot of the same index. When the source gets shorter,
/// its last slots stay (up to `keep` slots in all) rather than being removed: they hold nothing
/// and are never read again until the source grows back over them, when they take the new rows
/// in place (`dataChanged`). So a Repeater over this model creates no delegate and destroys none
/// while a search narrows and widens a page; the delegate of a slot at or beyond `sourceCount`
/// is to hide itself. Any other change of the source reaches the slots as a change of content.
class RowSlotsModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(RowSlots)
    Q_DISABLE_COPY_MOVE(RowSlotsModel)
    Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
    /// The most slots kept beyond the source's rows (below 0 counts as 0).
    Q_PROPERTY(int keep READ keep WRITE setKeep NOTIFY keepChanged)
    /// The number of slots.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The number of slots holding a row of the source: the first ones.
    Q_PROPERTY(int sourceCount READ sourceCount NOTIFY sourceCountChanged)

  public:
    explicit RowSlotsModel(QObject* parent = nullptr);

    [[nodiscard]] QAbstractItemModel* source() const { return source_; }
    void setSource(QAbstractItemModel* source);
    [[nodiscard]] int keep() const { return keep_; }
    void setKeep(int keep);
    [[nodiscard]] int count() const { return slots_; }
    [[nodiscard]] int sourceCount() const { return used_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  signals:
    void sourceChanged();
    void keepChanged();
    void countChanged();
    void sourceCountChanged();

  private:
    [[nodiscard]] int source_rows() const;
    // The source is being destroyed: no slots any more.
    void drop_source();
    // Follows a change of the source's rows: the slots from `first` on show other content.
    void follow(int first);
    // Drops the empty slots beyond `keep` (the caller tells of the new count).
    void trim();

    QPointer<QAbstractItemModel> source_;
    int keep_ = 0;
    int slots_ = 0;
    int used_ = 0;
};

}  // namespace dosario::gui
