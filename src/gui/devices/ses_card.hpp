#pragma once
// Holder data of a regional (SES) health card and the parser of its track text.

#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui::devices {

/// @brief The six public fields of a regional health card, as its track text carries them.
struct SesCardData {
    std::string cip_aut;    ///< regional personal health code
    std::string cip_sns;    ///< personal code of the national health system
    std::string cite;       ///< two-character card code
    std::string apellido1;  ///< first surname
    std::string apellido2;  ///< second surname
    std::string nombre;     ///< given name(s)

    friend bool operator==(const SesCardData&, const SesCardData&) = default;
};

/// @brief Parses track text: the fixed 79-byte form, or the "&"-separated form when the text
/// holds an "&". The error message says which rule the text breaks.
[[nodiscard]] Result<SesCardData> parse_boe_track(std::string_view text);

/// @brief Restores the letter "Ñ", which the track writes as "$".
[[nodiscard]] std::string decode_enye(std::string_view text);

}  // namespace dosario::gui::devices
