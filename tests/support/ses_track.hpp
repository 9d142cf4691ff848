#pragma once
// The fixed-form health-card track that the card and stripe tests feed to the readers.

#include <string>

namespace dosario::test {

/// A fixed-form track: "%", the two CIP codes (16 bytes each), the CITE (2 bytes) and the name
/// (39 bytes), each padded with spaces and separated by "^", then "?" and `last`.
[[nodiscard]] inline std::string ses_frame(std::string cip_aut, std::string cip_sns,
                                           std::string cite, std::string name, char last = '\n') {
    cip_aut.resize(16, ' ');
    cip_sns.resize(16, ' ');
    cite.resize(2, ' ');
    name.resize(39, ' ');
    return "%" + cip_aut + "^" + cip_sns + "^" + cite + "^" + name + "?" + last;
}

}  // namespace dosario::test
