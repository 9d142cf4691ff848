/*
 * Converts between typed row records and the value lists that the base model stores. A per-record
 * table of names and members drives both directions and the role names, so its order alone decides
 * which column a member has. Setting rows converts them all and hands them to the base model's
 * in-place replacement; reading them back rebuilds records from the stored values, including edits
 * made through the model. One macro writes the constructor, setter and getter of each record's
 * model, and the text list does the same by hand for its single column.
 */
#include "gui/ui/models/row_models.hpp"

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace dosario::gui {

namespace {

// Ties a role name to the record member it stands for. The name is a plain pointer, so it must
// outlive the table; string literals do.
template <class Row, class T>
struct Field {
    const char* name;
    T Row::*member;
};
template <class Row, class T>
constexpr Field<Row, T> field(const char* name, T Row::*member) {
    return {name, member};
}

QVariant to_variant(const std::string& v) {
    return QString::fromStdString(v);
}
QVariant to_variant(std::int32_t v) {
    return v;
}
// Stored as double, the type QML numbers have, so a number written from QML needs no conversion to
// match the column.
QVariant to_variant(float v) {
    return static_cast<double>(v);
}
QVariant to_variant(bool v) {
    return v;
}

// The way back from a stored value. An invalid QVariant, as a missing column gives, reads as empty
// text, 0 or false.
void from_variant(const QVariant& v, std::string& out) {
    out = v.toString().toStdString();
}
void from_variant(const QVariant& v, std::int32_t& out) {
    out = v.toInt();
}
void from_variant(const QVariant& v, float& out) {
    out = static_cast<float>(v.toDouble());
}
void from_variant(const QVariant& v, bool& out) {
    out = v.toBool();
}

// Only declared here, so using a record type without a specialization fails to compile. In each
// specialization the order of the tuple is the order of the columns and roles; a member left out
// of it is not stored in the model and does not come back from it.
template <class Row>
struct Codec;

template <>
struct Codec<UserRow> {
    static constexpr auto fields =
        std::make_tuple(field("avatar", &UserRow::avatar), field("role", &UserRow::role),
                        field("username", &UserRow::username));
};

template <>
struct Codec<OrderRow> {
    static constexpr auto fields = std::make_tuple(
        field("dateTime", &OrderRow::date_time), field("incidence", &OrderRow::incidence),
        field("orderNumber", &OrderRow::order_number), field("orderType", &OrderRow::order_type),
        field("provider", &OrderRow::provider), field("state", &OrderRow::state),
        field("totalPrice", &OrderRow::total_price), field("received", &OrderRow::received));
};

template <>
struct Codec<PageButton> {
    static constexpr auto fields =
        std::make_tuple(field("label", &PageButton::label), field("page", &PageButton::page),
                        field("current", &PageButton::current));
};

template <>
struct Codec<ProposalRow> {
    static constexpr auto fields = std::make_tuple(
        field("kind", &ProposalRow::kind), field("code", &ProposalRow::code),
        field("description", &ProposalRow::description),
        field("equivalentSubstitute", &ProposalRow::equivalent_substitute),
        field("bestSellingEquivalent", &ProposalRow::best_selling_equivalent),
        field("highestMarginEquivalent", &ProposalRow::highest_margin_equivalent),
        field("customerTaking", &ProposalRow::customer_taking),
        field("laboratory", &ProposalRow::laboratory), field("pvp", &ProposalRow::pvp),
        field("lastPurchaseDate", &ProposalRow::last_purchase_date),
        field("proposalCreated", &ProposalRow::proposal_created),
        field("proposalNumber", &ProposalRow::proposal_number),
        field("position", &ProposalRow::position), field("groupIndex", &ProposalRow::group_index),
        field("hiddenCount", &ProposalRow::hidden_count), field("stock", &ProposalRow::stock),
        field("totalEquivalents", &ProposalRow::total_equivalents),
        field("lineCount", &ProposalRow::line_count),
        field("unitsToOrder", &ProposalRow::units_to_order),
        field("expanded", &ProposalRow::expanded));
};

template <>
struct Codec<ProductRow> {
    static constexpr auto fields = std::make_tuple(
        field("image", &ProductRow::image), field("cn", &ProductRow::cn),
        field("comparePrice", &ProductRow::compare_price), field("cost", &ProductRow::cost),
        field("costValue", &ProductRow::cost_value), field("date", &ProductRow::date),
        field("description", &ProductRow::description), field("name", &ProductRow::name),
        field("retention", &ProductRow::retention), field("saleValue", &ProductRow::sale_value),
        field("subtotal", &ProductRow::subtotal), field("total", &ProductRow::total),
        field("costAmount", &ProductRow::cost_amount),
        field("optimalStock", &ProductRow::optimal_stock),
        field("comparePriceAmount", &ProductRow::compare_price_amount),
        field("stock", &ProductRow::stock), field("rotation", &ProductRow::rotation));
};

template <>
struct Codec<DrugRow> {
    // These 14 entries take columns 0 to 13. The indicators follow them from column 14, added by
    // names, to_values, from_values and RowConverter rather than listed here.
    static constexpr auto fields = std::make_tuple(
        field("rateClass", &DrugRow::rate_class), field("productKind", &DrugRow::product_kind),
        field("nationalCode", &DrugRow::national_code), field("status", &DrugRow::status),
        field("laboratory", &DrugRow::laboratory), field("tradeName", &DrugRow::trade_name),
        field("price2", &DrugRow::price_2), field("price3", &DrugRow::price_3),
        field("price4", &DrugRow::price_4), field("presentation", &DrugRow::presentation),
        field("price", &DrugRow::price), field("registrationNumber", &DrugRow::registration_number),
        field("category", &DrugRow::category), field("medicineType", &DrugRow::medicine_type));
};

template <>
struct Codec<RegistrationItem> {
    static constexpr auto fields = std::make_tuple(
        field("expiry", &RegistrationItem::expiry),
        field("expiryText", &RegistrationItem::expiry_text),
        field("nationalCode", &RegistrationItem::national_code),
        field("name", &RegistrationItem::name), field("quantity", &RegistrationItem::quantity),
        field("simpleCode", &RegistrationItem::simple_code));
};

// Role names in column order. It must add the same columns in the same order as to_values and
// from_values, or values would appear under the wrong names.
template <class Row>
QList<QByteArray> names() {
    QList<QByteArray> out;
    std::apply([&](const auto&... f) { (out.push_back(f.name), ...); }, Codec<Row>::fields);
    if constexpr (std::is_same_v<Row, DrugRow>) {
        // Names count from 1 while columns count from 0: indicator1 is column 14 and indicator36
        // is column 49.
        for (std::size_t i = 1; i <= DrugRow::kIndicatorCount; ++i) {
            out.push_back("indicator" + QByteArray::number(static_cast<qulonglong>(i)));
        }
    }
    return out;
}

// Converts one record on its own. The constructors use it on a default record to get each field's
// empty value, which also fixes the column's type for later writes.
template <class Row>
QVariantList to_values(const Row& row) {
    QVariantList out;
    constexpr auto fields = std::tuple_size_v<std::remove_cvref_t<decltype(Codec<Row>::fields)>>;
    if constexpr (std::is_same_v<Row, DrugRow>) {
        out.reserve(static_cast<qsizetype>(fields + DrugRow::kIndicatorCount));
    } else {
        out.reserve(static_cast<qsizetype>(fields));
    }
    std::apply([&](const auto&... f) { (out.push_back(to_variant(row.*(f.member))), ...); },
               Codec<Row>::fields);
    if constexpr (std::is_same_v<Row, DrugRow>) {
        for (bool b : row.indicators) out.push_back(b);
    }
    return out;
}

// Rebuilds a record from its columns. Members that the table does not list stay as in a newly made
// record.
template <class Row>
Row from_values(const QVariantList& values) {
    Row row;
    qsizetype i = 0;
    // The comma fold runs strictly from left to right, so i moves in step with the fields and ends
    // at the first indicator's column.
    std::apply([&](const auto&... f) { (from_variant(values.value(i++), row.*(f.member)), ...); },
               Codec<Row>::fields);
    if constexpr (std::is_same_v<Row, DrugRow>) {
        for (bool& b : row.indicators) b = values.value(i++).toBool();
    }
    return row;
}

/// @brief Converts rows one after the other, as to_values does, converting each text once: a
/// text equal to the one the row before had in the same field, or to the one just before it in
/// the same row, shares that one's string. Many fields repeat from row to row (a status, a
/// category, a kind) and some within a row (the prices), and converting a text costs far more
/// than comparing it.
template <class Row>
class RowConverter {
  public:
    // Remembers addresses of the row's texts for the next call, so each row must stay alive and
    // unchanged until the following one is converted.
    QVariantList operator()(const Row& row) {
        QVariantList out;
        constexpr auto fields =
            std::tuple_size_v<std::remove_cvref_t<decltype(Codec<Row>::fields)>>;
        if constexpr (std::is_same_v<Row, DrugRow>) {
            out.reserve(static_cast<qsizetype>(fields + DrugRow::kIndicatorCount));
        } else {
            out.reserve(static_cast<qsizetype>(fields));
        }
        // Allocates on the first call only; later calls find the same size and keep what the row
        // before left.
        texts_.resize(fields);
        std::size_t column = 0;
        // The first text of a row has no neighbour before it and is compared only with the row
        // above.
        last_ = nullptr;
        std::apply(
            [&](const auto&... f) { (out.push_back(convert(column++, row.*(f.member))), ...); },
            Codec<Row>::fields);
        if constexpr (std::is_same_v<Row, DrugRow>) {
            for (bool b : row.indicators) out.push_back(b);
        }
        return out;
    }

  private:
    // The text seen last in one column and its converted form. The source points into the caller's
    // record and is not owned.
    struct Text {
        const std::string* source = nullptr;
        QVariant value;
    };

    // Numbers and flags are cheap to convert, so they skip the lookup; their entries in texts_
    // stay unused.
    template <class T>
    QVariant convert(std::size_t, const T& v) {
        return to_variant(v);
    }
    // Tries the same column of the row above, then the text just before in this row, and converts
    // only if both differ. If price2 and price3 are both "1.50" and the row above had "2.00" in
    // each, price2 is converted and price3 takes its value. Sharing works because copies of a
    // QString share one buffer.
    QVariant convert(std::size_t column, const std::string& v) {
        Text& before = texts_[column];
        if (before.source == nullptr || *before.source != v) {
            before.value = last_ != nullptr && *last_->source == v ? last_->value : to_variant(v);
        }
        // Moves on to this row's text even when the value was reused, so that no entry points
        // further back than the row converted last.
        before.source = &v;
        last_ = &before;
        return before.value;
    }

    std::vector<Text> texts_;  // per field, the text of the row converted last
    const Text* last_ = nullptr;
};

// One converter serves the whole list, which lets a row share texts with the one above. The vector
// holds the records in place throughout, as the converter's pointers need.
template <class Row>
QList<QVariantList> to_rows(const std::vector<Row>& rows) {
    QList<QVariantList> out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    RowConverter<Row> convert;
    for (const auto& r : rows) out.push_back(convert(r));
    return out;
}

template <class Row>
std::vector<Row> from_rows(const QList<QVariantList>& rows) {
    std::vector<Row> out;
    out.reserve(static_cast<std::size_t>(rows.size()));
    for (const auto& r : rows) out.push_back(from_values<Row>(r));
    return out;
}

// Further role names that the screens use for some fields.
QHash<QByteArray, int> aliases(const QList<QByteArray>& fields,
                               std::initializer_list<std::pair<const char*, const char*>> pairs) {
    QHash<QByteArray, int> out;
    for (const auto& [alias, target] : pairs) {
        // The target must be one of the fields: indexOf gives -1 for any other name, and that
        // would be stored as the column.
        out.insert(alias, static_cast<int>(fields.indexOf(target)));
    }
    return out;
}

}  // namespace

// Defines the constructor, set_rows and rows of one model. The arguments after the record are
// pairs of alias and field. The preprocessor splits them at their inner commas, but __VA_ARGS__
// puts them back together with the commas, so the braces reach aliases whole; with no pairs the
// alias list is empty.
#define DOSARIO_ROW_MODEL(Model, Row, ...)                                                   \
    Model::Model(QObject* parent)                                                            \
        : RowListModel(names<Row>(), to_values(Row{}), aliases(names<Row>(), {__VA_ARGS__}), \
                       parent) {}                                                            \
    void Model::set_rows(const std::vector<Row>& rows) {                                     \
        replace(to_rows(rows));                                                              \
    }                                                                                        \
    std::vector<Row> Model::rows() const {                                                   \
        return from_rows<Row>(values());                                                     \
    }

DOSARIO_ROW_MODEL(UserRowModel, UserRow)
DOSARIO_ROW_MODEL(OrderRowModel, OrderRow)
DOSARIO_ROW_MODEL(PageButtonModel, PageButton)
DOSARIO_ROW_MODEL(ProposalRowModel, ProposalRow, {"cn", "code"}, {"rowType", "kind"},
                  {"proposalIndex", "groupIndex"}, {"proposalDate", "proposalCreated"},
                  {"lineNumber", "position"}, {"hiddenLines", "hiddenCount"},
                  {"remainingCount", "hiddenCount"}, {"totalLines", "lineCount"})
DOSARIO_ROW_MODEL(ProductRowModel, ProductRow, {"nationalCode", "cn"}, {"createdAt", "date"})
// `kind` and `administrationRoute` are the result's kind (its administration route, or
// "Medicamento uso humano"); `hasWarning` and `searchFlag` are the result's flag.
DOSARIO_ROW_MODEL(DrugRowModel, DrugRow, {"kind", "medicineType"},
                  {"administrationRoute", "medicineType"}, {"name", "tradeName"},
                  {"retailPrice", "price"}, {"hasWarning", "indicator36"},
                  {"searchFlag", "indicator36"})
DOSARIO_ROW_MODEL(RegistrationItemModel, RegistrationItem, {"code", "nationalCode"},
                  {"productCode", "nationalCode"}, {"productName", "name"},
                  {"simpleProduct", "simpleCode"}, {"manualExpiry", "simpleCode"})

#undef DOSARIO_ROW_MODEL

void OrderRowModel::append_records(const std::vector<OrderRow>& rows) {
    // Converted as a replacement is: a text a row repeats from the row before is converted once.
    append_rows(to_rows(rows));
}

// The object holds each field under its own name and again under its aliases, so the price appears
// as both price and retailPrice.
QVariantMap DrugRowModel::to_object(const DrugRow& row) {
    // An empty model made on the first call and kept, used only for its names, aliases and empty
    // values; its rows are never touched.
    static const DrugRowModel shape;
    return shape.to_map(to_values(row));
}

// Accepts field names and aliases alike; members the object lacks take their default values.
DrugRow DrugRowModel::from_object(const QVariantMap& map) {
    static const DrugRowModel shape;
    return from_values<DrugRow>(shape.from_map(map));
}

// The empty QString makes this a text column, so a number appended from QML is stored as text.
StringListModel::StringListModel(QObject* parent)
    : RowListModel({"display"}, {QString()}, {}, parent) {}

void StringListModel::set_rows(const std::vector<std::string>& rows) {
    QList<QVariantList> out;
    // Each text becomes a row of one value, in the column that both the display role and
    // Qt::DisplayRole read.
    for (const auto& r : rows) out.push_back({QString::fromStdString(r)});
    replace(out);
}

std::vector<std::string> StringListModel::rows() const {
    std::vector<std::string> out;
    for (const auto& r : values()) out.push_back(r.value(0).toString().toStdString());
    return out;
}

// Goes through replace like set_rows, so texts that stay the same at their position cause no
// signal.
void StringListModel::setTexts(const QStringList& texts) {
    QList<QVariantList> out;
    for (const auto& t : texts) out.push_back({t});
    replace(out);
}

QStringList StringListModel::texts() const {
    QStringList out;
    for (const auto& r : values()) out.push_back(r.value(0).toString());
    return out;
}

}  // namespace dosario::gui
