#pragma once
// The card-reader test: scans the PC/SC readers, recognises regional health cards by their ATR
// and reads their public data with read-only commands. Everything found goes to the log.

#include <string_view>

#include "gui/devices/pcsc.hpp"
#include "gui/devices/ses_card.hpp"
#include "model/result.hpp"

namespace dosario::gui::devices {

/// @brief What a card's ATR says it is.
enum class CardKind { SesHealthCard, InternalChip, Unknown };

/// @brief Looks an ATR (upper-case hexadecimal, no separators) up in the card-kind table.
[[nodiscard]] CardKind card_kind(std::string_view atr_text);

/// @brief Scans every reader with the system's smart-card service. Fails only when the service
/// or the readers cannot be reached at all; everything else is logged and skipped.
[[nodiscard]] Result<void> read_smart_cards();

/// @brief As above, through `session` (a fake in tests).
[[nodiscard]] Result<void> read_smart_cards(PcscSession& session);

/// @brief Writes the holder data as a framed block. It is personal data: debug level only.
void log_ses_card(const SesCardData& card);

}  // namespace dosario::gui::devices
