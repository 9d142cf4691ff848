// Every row model under QAbstractItemModelTester: replacing rows keeps equal indexes in place.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "gui/ui/models/row_models.hpp"

namespace dosario::gui {
namespace {

// Three distinct rows of each record.
template <class Row>
std::vector<Row> sample_rows();

template <>
std::vector<UserRow> sample_rows() {
    // Rows 1 and 2 must differ, since the replacement test swaps one for the other and expects
    // exactly one change signal.
    return {{"", "admin", "ana"}, {"qrc:/a.png", "pharmacist", "luis"}, {"", "clerk", "eva"}};
}
template <>
std::vector<OrderRow> sample_rows() {
    std::vector<OrderRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].order_number = std::to_string(i);
        rows[i].total_price = std::to_string(i) + ",00 €";
        // Gives true, false, true for rows 0 to 2, so the flag differs between neighbours.
        rows[i].received = i % 2 == 0;
    }
    return rows;
}
template <>
std::vector<PageButton> sample_rows() {
    return {{"1", 1, true}, {"...", -1, false}, {"9", 9, false}};
}
template <>
std::vector<ProposalRow> sample_rows() {
    std::vector<ProposalRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].kind = i == 0 ? "header" : "item";
        rows[i].code = "71234" + std::to_string(i);
        // Units are 0, 2 and 4; the role test later sets row 1 to 99, which has to differ from its
        // 2 here to count as a change.
        rows[i].units_to_order = i * 2;
        rows[i].expanded = i == 0;
    }
    return rows;
}
template <>
std::vector<ProductRow> sample_rows() {
    std::vector<ProductRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].name = "Producto " + std::to_string(i);
        rows[i].stock = i;
        // Gives 0, 0.5 and 1, which a float holds exactly, so comparing rows with == is not upset
        // by rounding.
        rows[i].rotation = 0.5F * static_cast<float>(i);
    }
    return rows;
}
template <>
std::vector<DrugRow> sample_rows() {
    std::vector<DrugRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].trade_name = "Medicamento " + std::to_string(i);
        // Row i sets only indicator i, so two rows differ inside the array as well as in the name.
        rows[i].indicators[static_cast<std::size_t>(i)] = true;
    }
    return rows;
}
template <>
std::vector<RegistrationItem> sample_rows() {
    std::vector<RegistrationItem> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].national_code = "84700" + std::to_string(i);
        rows[i].quantity = i + 1;
    }
    return rows;
}
template <>
std::vector<std::string> sample_rows() {
    return {"Todos", "Cofares", "Hefame"};
}

// A typed test takes a single type parameter, so the model and the row it holds travel together in
// one type.
template <class Model, class Row>
struct Pair {
    using model = Model;
    using row = Row;
};

template <class P>
class RowModelTest : public ::testing::Test {};

using Models =
    ::testing::Types<Pair<UserRowModel, UserRow>, Pair<OrderRowModel, OrderRow>,
                     Pair<PageButtonModel, PageButton>, Pair<ProposalRowModel, ProposalRow>,
                     Pair<ProductRowModel, ProductRow>, Pair<DrugRowModel, DrugRow>,
                     Pair<RegistrationItemModel, RegistrationItem>,
                     Pair<StringListModel, std::string>>;
TYPED_TEST_SUITE(RowModelTest, Models);

TYPED_TEST(RowModelTest, ReplacingRowsUpdatesInPlaceAndResizesAtTheEnd) {
    typename TypeParam::model model;
    // Fatal mode aborts the run at the first broken model rule. The tester is declared after the
    // model, so it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto rows = sample_rows<typename TypeParam::row>();

    model.set_rows({rows[0], rows[1]});
    // The inner parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(model.rows(), (std::vector{rows[0], rows[1]}));

    // The spies start after the first fill, so its signals are not counted below.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A persistent index follows its row through inserts and removals, and turns invalid if the
    // row is removed or the model is reset. That makes it the witness that row 1 was changed, not
    // replaced.
    const QPersistentModelIndex kept(model.index(1));

    // Same length: only the row that differs changes, in place.
    model.set_rows({rows[0], rows[2]});
    // Row 0 is equal in both lists and must stay silent. The arguments of dataChanged are the top
    // left index, the bottom right index and the roles, so at(0).at(0) is where the change begins.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept.row(), 1);

    // Longer: inserted at the end.
    model.set_rows(rows);
    // An ASSERT, because the next line reads the first recorded signal. Its arguments are parent,
    // first and last: going from two rows to three inserts at row 2.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(model.rows(), rows);

    // Shorter: removed at the end.
    model.set_rows({rows[0]});
    ASSERT_EQ(removed.count(), 1);
    // Going from three rows to one removes rows 1 to 2 in a single signal.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 2);

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    // Covers the whole sequence, clear() included: emptying the model must not reset it either.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(model.rows().empty());
}

TYPED_TEST(RowModelTest, RowsReadBackThroughRolesAndObjects) {
    typename TypeParam::model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto rows = sample_rows<typename TypeParam::row>();
    model.set_rows(rows);
    const auto roles = model.roleNames();
    // Without any roles the inner loop would compare nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(roles.isEmpty());
    for (int r = 0; r < model.rowCount(); ++r) {
        const QVariantMap object = model.get(r);
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            // Reads each field by two ways, by role number through data() and by role name through
            // get(), and wants the same value from both.
            EXPECT_EQ(model.data(model.index(r), it.key()), object.value(QString(it.value())))
                << it.value().constData();
        }
    }
    // An object written back gives the same row.
    typename TypeParam::model copy;
    for (int r = 0; r < model.rowCount(); ++r) copy.append(model.get(r));
    EXPECT_EQ(copy.rows(), rows);
    // A row past the end gives an empty object.
    EXPECT_EQ(model.get(99), QVariantMap());
}

// A row changed in place names the roles that changed, so views update only those.
TEST(RowModels, InPlaceChangesNameTheirRoles) {
    ProposalRowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto rows = sample_rows<ProposalRow>();
    model.set_rows(rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    rows[1].units_to_order = 99;
    rows[2].code = "000000";
    rows[2].stock = 4;
    model.set_rows(rows);
    ASSERT_EQ(changed.count(), 2);
    // Turns the role numbers in the signal's third argument into names, sorted so that the order
    // in which the model lists them does not matter. It reads the spy by reference, so after a
    // clear() it sees the new signals.
    const auto names = [&](int signal) {
        QList<QByteArray> out;
        for (const int role : changed.at(signal).at(2).value<QList<int>>()) {
            out.append(model.roleNames().value(role));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(0), QList<QByteArray>{"unitsToOrder"});
    EXPECT_EQ(names(1), (QList<QByteArray>{"cn", "code", "stock"}));  // "cn" reads "code"
    // Neighbouring rows changed alike come in one signal.
    changed.clear();
    // Alike means the same roles, not the same values: row 2 goes from 4 to 5 while the others
    // start elsewhere, and the three still share one signal for rows 0 to 2.
    for (auto& row : rows) row.stock += 1;
    model.set_rows(rows);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 2);
    EXPECT_EQ(names(0), QList<QByteArray>{"stock"});
    // The first field also stands for the display role.
    StringListModel texts;
    texts.set_rows({"a"});
    QSignalSpy text_changed(&texts, &QAbstractItemModel::dataChanged);
    texts.set_rows({"b"});
    ASSERT_EQ(text_changed.count(), 1);
    // Checks only that the display role is among those named, since the field's own role may be
    // listed too.
    EXPECT_TRUE(text_changed.at(0).at(2).value<QList<int>>().contains(Qt::DisplayRole));
}

TEST(RowModels, FieldEditsKeepTheirTypes) {
    RegistrationItemModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set_rows(sample_rows<RegistrationItem>());
    // The text "7" must arrive as the integer 7, replacing the sample's 1.
    EXPECT_TRUE(model.setProperty(0, "quantity", QStringLiteral("7")));
    EXPECT_EQ(model.rows()[0].quantity, 7);
    // Finds the role number from its name, as the numbers are not fixed here.
    EXPECT_TRUE(
        model.setData(model.index(1), QStringLiteral("250101"), model.roleNames().key("expiry")));
    EXPECT_EQ(model.rows()[1].expiry, "250101");
    EXPECT_FALSE(model.setProperty(0, "unknown", 1));
    EXPECT_FALSE(model.setProperty(-1, "quantity", 1));
    model.remove(0);
    EXPECT_EQ(model.rowCount(), 2);
}

// A batch of orders goes in at the end with one insertion; an empty batch changes nothing.
TEST(RowModels, OrderBatchesAppendWithOneInsertion) {
    OrderRowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto rows = sample_rows<OrderRow>();
    model.set_rows({rows[0]});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(&model, &RowListModel::countChanged);
    model.append_records({rows[1], rows[2]});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    // The count is announced once for the batch, not once for each row.
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(model.rows(), rows);
    model.append_records({});
    // Still 1 from the batch before: the empty one emitted neither signal.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(counted.count(), 1);
}

TEST(RowModels, DrugRowObjectsRoundTrip) {
    DrugRow row;
    row.national_code = "712345";
    row.indicators[0] = true;
    row.indicators[43] = true;
    const QVariantMap object = DrugRowModel::to_object(row);
    EXPECT_EQ(object.value("nationalCode").toString(), "712345");
    // Indicator names count from 1 and the array from 0, so indicators[43] is read as
    // "indicator44".
    EXPECT_TRUE(object.value("indicator44").toBool());
    EXPECT_EQ(object.value("name"), object.value("tradeName"));  // alias
    EXPECT_EQ(DrugRowModel::from_object(object), row);
    // Keys missing from the object leave their fields at the defaults.
    EXPECT_EQ(DrugRowModel::from_object({}), DrugRow{});
}

TEST(RowModels, DrugRowNamesOfTheScreens) {
    DrugRow row;
    // This text and the next differ only by "de", so a name bound to the wrong one of the two
    // fields shows up below.
    row.medicine_type = "Medicamento uso humano";
    row.product_kind = "Medicamento de uso humano";
    row.trade_name = "IBUPROFENO";
    row.price = "2,73";
    row.indicators[35] = true;  // indicator 36, the result's flag
    DrugRowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.set_rows({row});
    const QVariantMap object = model.get(0);
    // Several names read one field: "kind" and "administrationRoute" both give medicine_type.
    // "indicator35" is indicators[34], and its false catches a numbering shifted by one.
    const std::pair<const char*, QVariant> names[] = {
        {"kind", "Medicamento uso humano"},
        {"administrationRoute", "Medicamento uso humano"},
        {"productKind", "Medicamento de uso humano"},
        {"name", "IBUPROFENO"},
        {"retailPrice", "2,73"},
        {"hasWarning", true},
        {"searchFlag", true},
        {"indicator35", false}};
    const auto roles = model.roleNames();
    for (const auto& [name, value] : names) {
        EXPECT_EQ(object.value(name), value) << name;
        EXPECT_EQ(model.data(model.index(0), roles.key(name)), value) << name;
    }
    // Writing through a screen's name writes the field.
    EXPECT_TRUE(model.setProperty(0, "searchFlag", false));
    EXPECT_FALSE(model.rows()[0].indicators[35]);
    EXPECT_TRUE(model.setProperty(0, "administrationRoute", "VÍA ORAL"));
    EXPECT_EQ(model.rows()[0].medicine_type, "VÍA ORAL");
    // Only medicine_type was written; the similar field keeps its text.
    EXPECT_EQ(model.rows()[0].product_kind, "Medicamento de uso humano");
}

}  // namespace
}  // namespace dosario::gui
