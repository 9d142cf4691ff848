#pragma once
// The stock registration list as plain rows: reading a scanned code, merging a looked-up pack
// into the list, the edits of the screen and the removal of registered packs.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/ui/models/rows.hpp"
#include "model/result.hpp"

namespace dosario::gui::handlers {

/// @brief A scanned code read as a pack to look up in the prescription database.
struct ScannedPack {
    std::string national_code;  ///< six characters; rows merge on it
    std::string expiry;         ///< YYMMDD from a full pack code, "" for a plain product code
    bool simple_code = false;   ///< a plain product code: its expiry is chosen by hand
    friend bool operator==(const ScannedPack&, const ScannedPack&) = default;
};

/// @brief Reads a scanned or typed code, unchanged: a full pack code first, then a plain 13- or
/// 14-digit product code. The error's message is the message key to show:
/// `error-invalid-barcode` for an unreadable code, `error-no-spanish-prefix` for a product code
/// that does not begin with "0847000".
[[nodiscard]] Result<ScannedPack> read_scanned_code(std::string_view code);

/// @brief Display form of an expiry: six characters YYMMDD become DD/MM/20YY; any other text,
/// the empty one included, is returned as it is.
[[nodiscard]] std::string expiry_display_text(std::string_view expiry);

/// @brief Sum of the rows' quantities, wrapping like 32-bit arithmetic.
[[nodiscard]] std::int32_t registration_item_count(const std::vector<RegistrationItem>& rows);

/// @brief Adds one pack: a row with the same national code gets one more pack (nothing else of
/// it changes); otherwise a new row with quantity 1 goes to the top.
void add_scanned_pack(std::vector<RegistrationItem>& rows, const ScannedPack& pack,
                      std::string name);

/// @brief Sets a row's quantity, or removes the row when `quantity` is below 1. False (and no
/// change) when `row` is no index of the list.
bool set_row_quantity(std::vector<RegistrationItem>& rows, std::int32_t row, std::int32_t quantity);

/// @brief Sets a row's expiry and its display text. False (and no change) when `row` is no index
/// of the list.
bool set_row_expiry(std::vector<RegistrationItem>& rows, std::int32_t row, std::string_view date);

/// @brief Removes a row. False (and no change) when `row` is no index of the list.
bool remove_row(std::vector<RegistrationItem>& rows, std::int32_t row);

/// @brief What a registration took of one row: its national code and its packs at that moment.
using SentPacks = std::vector<std::pair<std::string, std::int32_t>>;

/// @brief The packs of the rows as a registration takes them.
[[nodiscard]] SentPacks sent_packs(const std::vector<RegistrationItem>& rows);

/// @brief Takes registered packs off the list: each sent row's packs come off the row with its
/// national code, which goes when none remain. Rows scanned meanwhile stay, and so do packs
/// added to a sent row meanwhile.
void remove_sent_packs(std::vector<RegistrationItem>& rows, const SentPacks& sent);

}  // namespace dosario::gui::handlers
