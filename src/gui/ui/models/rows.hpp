#pragma once
// The row records that the code hands to the UI as whole list models.

#include <array>
#include <cstdint>
#include <string>

namespace dosario::gui {

/// @brief One user tile of the login screen.
struct UserRow {
    std::string avatar;  ///< image source of the user's picture ("" for none)
    std::string role;    ///< role key as the server lists it ("admin", "pharmacist", …)
    std::string username;
    friend bool operator==(const UserRow&, const UserRow&) = default;
};

/// @brief One row of the orders list, already formatted for display.
struct OrderRow {
    std::string date_time;  ///< day/month/year hours:minutes
    std::string incidence;  ///< translated yes or no
    std::string order_number;
    std::string order_type;  ///< translated order type
    std::string provider;
    std::string state;        ///< translated order state
    std::string total_price;  ///< amount with " €"
    bool received = false;    ///< the order is delivered
    friend bool operator==(const OrderRow&, const OrderRow&) = default;
};

/// @brief One paginator button.
struct PageButton {
    std::string label;      ///< the page number or "..."
    std::int32_t page = 0;  ///< the page, -1 for an ellipsis
    bool current = false;   ///< the page shown
    friend bool operator==(const PageButton&, const PageButton&) = default;
};

/// @brief One row of the flattened order-proposal table.
struct ProposalRow {
    std::string kind;  ///< "header", "subheader", "item" or "ellipsis"
    std::string code;  ///< national code of the line's product
    std::string description;
    std::string equivalent_substitute;
    std::string best_selling_equivalent;
    std::string highest_margin_equivalent;
    std::string customer_taking;
    std::string laboratory;
    std::string pvp;
    std::string last_purchase_date;
    std::string proposal_created;
    std::string proposal_number;
    std::int32_t position = 0;
    std::int32_t group_index = 0;
    std::int32_t hidden_count = 0;
    std::int32_t stock = 0;
    std::int32_t total_equivalents = 0;
    std::int32_t line_count = 0;
    std::int32_t units_to_order = 0;
    bool expanded = false;
    friend bool operator==(const ProposalRow&, const ProposalRow&) = default;
};

/// @brief One row of the product inventory list.
struct ProductRow {
    std::string image;  ///< image source of the product picture ("" for none)
    std::string cn;     ///< national code
    std::string compare_price;
    std::string cost;
    std::string cost_value;
    std::string date;
    std::string description;
    std::string name;
    std::string retention;
    std::string sale_value;
    std::string subtotal;
    std::string total;
    float cost_amount = 0.0F;
    std::int32_t optimal_stock = 0;
    float compare_price_amount = 0.0F;
    std::int32_t stock = 0;
    float rotation = 0.0F;
    friend bool operator==(const ProductRow&, const ProductRow&) = default;
};

/// @brief One medicine of the catalogue, from the prescription database.
struct DrugRow {
    static constexpr std::size_t kIndicatorCount = 44;
    std::string rate_class;
    std::string product_kind;
    std::string national_code;
    std::string status;
    std::string laboratory;
    std::string trade_name;
    std::string price_2;
    std::string price_3;
    std::string price_4;
    std::string presentation;
    std::string price;
    std::string registration_number;
    std::string category;
    std::string medicine_type;
    std::array<bool, kIndicatorCount> indicators{};  ///< indicator-1 … indicator-44
    friend bool operator==(const DrugRow&, const DrugRow&) = default;
};

/// @brief One scanned pack waiting to be registered.
struct RegistrationItem {
    std::string expiry;         ///< YYMMDD as scanned or chosen, "" when unknown
    std::string expiry_text;    ///< display form DD/MM/20YY (other texts copied)
    std::string national_code;  ///< the code the pack was looked up by; rows merge on it
    std::string name;           ///< trade name, "" when unknown
    std::int32_t quantity = 1;  ///< packs in this row
    bool simple_code = false;   ///< a plain product code rather than a full pack code
    friend bool operator==(const RegistrationItem&, const RegistrationItem&) = default;
};

}  // namespace dosario::gui
