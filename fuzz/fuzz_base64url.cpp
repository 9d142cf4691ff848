// URL-safe base64: decoding is strict, so what decodes encodes back to the same text; and any
// bytes survive a round trip.

#include "fuzz/fuzz_target.hpp"
#include "gui/passkey/base64url.hpp"

DOSARIO_FUZZ_TARGET(base64url) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    const auto bytes = base64url_decode(input);
    FUZZ_CHECK(is_base64url(input) == (bytes.ok() && !input.empty()));
    if (bytes) FUZZ_CHECK(base64url_encode(*bytes) == input);
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(input.data()),
                                            input.size());
    const auto back = base64url_decode(base64url_encode(raw));
    FUZZ_CHECK(back.ok() && std::equal(back->begin(), back->end(), raw.begin(), raw.end()));
}
