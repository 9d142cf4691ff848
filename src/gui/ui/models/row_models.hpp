#pragma once
// The typed list models of the UI: one per row record, plus a list of texts.

#include <string>
#include <vector>

#include "gui/ui/models/row_list_model.hpp"
#include "gui/ui/models/rows.hpp"

namespace dosario::gui {

/// @brief Rows of the login screen's user picker (roles: avatar, role, username).
class UserRowModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit UserRowModel(QObject* parent = nullptr);
    void set_rows(const std::vector<UserRow>& rows);
    [[nodiscard]] std::vector<UserRow> rows() const;
};

/// @brief Rows of the orders list (roles: dateTime, incidence, orderNumber, orderType, provider,
/// state, totalPrice, received).
class OrderRowModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit OrderRowModel(QObject* parent = nullptr);
    void set_rows(const std::vector<OrderRow>& rows);
    [[nodiscard]] std::vector<OrderRow> rows() const;
    /// Adds `rows` at the end with one insertion, the other rows untouched.
    void append_records(const std::vector<OrderRow>& rows);
};

/// @brief Paginator buttons (roles: label, page, current).
class PageButtonModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit PageButtonModel(QObject* parent = nullptr);
    void set_rows(const std::vector<PageButton>& rows);
    [[nodiscard]] std::vector<PageButton> rows() const;
};

/// @brief Rows of the flattened order-proposal table (one role per field, camelCase).
class ProposalRowModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit ProposalRowModel(QObject* parent = nullptr);
    void set_rows(const std::vector<ProposalRow>& rows);
    [[nodiscard]] std::vector<ProposalRow> rows() const;
};

/// @brief Rows of the product inventory list (one role per field, camelCase; createdAt is date).
class ProductRowModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit ProductRowModel(QObject* parent = nullptr);
    void set_rows(const std::vector<ProductRow>& rows);
    [[nodiscard]] std::vector<ProductRow> rows() const;
};

/// @brief Medicines of the catalogue (one role per field; indicators as indicator1 … indicator44;
/// further names: kind and administrationRoute for medicineType, name for tradeName, retailPrice
/// for price, hasWarning and searchFlag for indicator36).
class DrugRowModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit DrugRowModel(QObject* parent = nullptr);
    void set_rows(const std::vector<DrugRow>& rows);
    [[nodiscard]] std::vector<DrugRow> rows() const;
    /// A row as the object QML passes around ({} fields empty for a default row).
    [[nodiscard]] static QVariantMap to_object(const DrugRow& row);
    [[nodiscard]] static DrugRow from_object(const QVariantMap& map);
};

/// @brief Scanned packs of the stock registration (roles: expiry, expiryText, nationalCode,
/// name, quantity, simpleCode).
class RegistrationItemModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit RegistrationItemModel(QObject* parent = nullptr);
    void set_rows(const std::vector<RegistrationItem>& rows);
    [[nodiscard]] std::vector<RegistrationItem> rows() const;
};

/// @brief A list of texts (role: display).
class StringListModel : public dosario::gui::RowListModel {
    Q_OBJECT
    QML_ELEMENT
  public:
    explicit StringListModel(QObject* parent = nullptr);
    void set_rows(const std::vector<std::string>& rows);
    [[nodiscard]] std::vector<std::string> rows() const;
    /// Sets the rows from QML (a JS array of texts).
    Q_INVOKABLE void setTexts(const QStringList& texts);
    Q_INVOKABLE QStringList texts() const;
};

}  // namespace dosario::gui
