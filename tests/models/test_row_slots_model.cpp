// RowSlotsModel under QAbstractItemModelTester: slots outlive the rows of a shorter list up to
// `keep`, take the rows of a longer one in place, and follow every other change as content.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringListModel>

#include "gui/ui/models/row_slots_model.hpp"

namespace dosario::gui {
namespace {

QStringList texts(int count, const QString& prefix = QStringLiteral("r")) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << prefix + QString::number(i);
    return out;
}

QString shown(const RowSlotsModel& kept, int row) {
    return kept.data(kept.index(row), Qt::DisplayRole).toString();
}

struct Fixture {
    QStringListModel source;
    RowSlotsModel kept;
    QAbstractItemModelTester tester{&kept, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy inserted{&kept, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&kept, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changed{&kept, &QAbstractItemModel::dataChanged};
    QSignalSpy reset{&kept, &QAbstractItemModel::modelReset};

    Fixture(int rows, int keep) {
        source.setStringList(texts(rows));
        kept.setKeep(keep);
        kept.setSource(&source);
        for (QSignalSpy* spy : {&inserted, &removed, &changed, &reset}) spy->clear();
    }
};

TEST(RowSlotsModel, ShorterListsKeepTheirSlotsUpToKeep) {
    Fixture f(12, 12);
    EXPECT_EQ(f.kept.count(), 12);
    EXPECT_EQ(f.kept.roleNames(), f.source.roleNames());
    const QPersistentModelIndex last(f.kept.index(11));

    // A search narrows the page: the kept stay, the first ones show what is left.
    f.source.setStringList(texts(3, QStringLiteral("n")));
    EXPECT_EQ(f.removed.count(), 0);
    EXPECT_EQ(f.inserted.count(), 0);
    EXPECT_EQ(f.kept.count(), 12);
    EXPECT_EQ(f.kept.sourceCount(), 3);
    EXPECT_EQ(shown(f.kept, 2), "n2");
    EXPECT_FALSE(f.kept.data(f.kept.index(5), Qt::DisplayRole).isValid());  // an empty slot
    EXPECT_TRUE(last.isValid());

    // It widens again: the kept kept take the rows in place.
    f.changed.clear();
    f.source.setStringList(texts(12, QStringLiteral("w")));
    EXPECT_EQ(f.inserted.count(), 0);
    EXPECT_EQ(f.kept.sourceCount(), 12);
    EXPECT_EQ(shown(f.kept, 11), "w11");
    EXPECT_GE(f.changed.count(), 1);
    EXPECT_EQ(f.reset.count(), 0);
    EXPECT_EQ(last.row(), 11);
}

TEST(RowSlotsModel, SlotsBeyondKeepComeAndGoWithTheRows) {
    Fixture f(3, 5);
    // Longer than the kept: new kept at the end.
    f.source.insertRows(3, 4);
    ASSERT_EQ(f.inserted.count(), 1);
    EXPECT_EQ(f.inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(f.inserted.at(0).at(2).toInt(), 6);
    EXPECT_EQ(f.kept.count(), 7);

    // Shorter: only the kept beyond `keep` go.
    f.source.removeRows(1, 6);
    ASSERT_EQ(f.removed.count(), 1);
    EXPECT_EQ(f.removed.at(0).at(1).toInt(), 5);
    EXPECT_EQ(f.removed.at(0).at(2).toInt(), 6);
    EXPECT_EQ(f.kept.count(), 5);
    EXPECT_EQ(f.kept.sourceCount(), 1);

    // A smaller `keep` drops empty kept at once; a larger one adds none.
    f.kept.setKeep(2);
    EXPECT_EQ(f.kept.count(), 2);
    f.kept.setKeep(-4);
    EXPECT_EQ(f.kept.keep(), 0);
    EXPECT_EQ(f.kept.count(), 1);
    f.kept.setKeep(50);
    EXPECT_EQ(f.kept.count(), 1);
}

TEST(RowSlotsModel, OtherChangesReachTheSlotsAsContent) {
    Fixture f(4, 4);
    // A row removed in the middle: the kept from there on show the rows that moved up.
    f.source.removeRows(1, 1);
    ASSERT_EQ(f.changed.count(), 1);
    EXPECT_EQ(f.changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(f.changed.at(0).at(1).value<QModelIndex>().row(), 2);
    EXPECT_EQ(shown(f.kept, 1), "r2");

    // A change of one row, with its roles.
    f.changed.clear();
    f.source.setData(f.source.index(0), QStringLiteral("x"));
    ASSERT_EQ(f.changed.count(), 1);
    EXPECT_EQ(f.changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(shown(f.kept, 0), "x");

    // A sort or a reset of the source: the used kept change, none is removed or reset.
    f.changed.clear();
    f.source.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(f.changed.count(), 1);
    EXPECT_EQ(shown(f.kept, 0), "x");
    EXPECT_EQ(shown(f.kept, 2), "r2");
    f.source.setStringList(texts(2, QStringLiteral("z")));
    EXPECT_EQ(f.kept.count(), 4);
    EXPECT_EQ(f.removed.count(), 0);
    EXPECT_EQ(f.reset.count(), 0);
    EXPECT_EQ(shown(f.kept, 1), "z1");
}

TEST(RowSlotsModel, SourceReplacedOrGone) {
    RowSlotsModel kept;
    QAbstractItemModelTester tester(&kept, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(kept.count(), 0);
    EXPECT_TRUE(kept.roleNames().isEmpty());
    QSignalSpy counts(&kept, &RowSlotsModel::sourceCountChanged);
    {
        QStringListModel source(texts(3));
        kept.setSource(&source);
        EXPECT_EQ(kept.count(), 3);
        EXPECT_EQ(shown(kept, 2), "r2");
    }
    // The source was destroyed: no kept, nothing read from it.
    EXPECT_EQ(kept.source(), nullptr);
    EXPECT_EQ(kept.count(), 0);
    EXPECT_EQ(kept.sourceCount(), 0);
    EXPECT_EQ(counts.count(), 2);
}

}  // namespace
}  // namespace dosario::gui
