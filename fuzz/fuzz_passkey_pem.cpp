// Passkey key files (PKCS#8 PEM): a key that is accepted writes back to a file that reads the
// same, and its public key checks what it signs.

#include <array>

#include "fuzz/fuzz_target.hpp"
#include "gui/passkey/ec_key.hpp"

DOSARIO_FUZZ_TARGET(passkey_pem) {
    using dosario::gui::EcKey;
    dosario::fuzz::check_log_lines();
    const auto key = EcKey::from_pem(input);
    if (!key) {
        FUZZ_CHECK(!key.error().message.empty());
        return;
    }
    const auto point = key->public_point();
    FUZZ_CHECK(point.size() == 65 && point[0] == 0x04);

    const auto pem = key->to_pem();
    FUZZ_CHECK(pem.ok());
    const auto again = EcKey::from_pem(*pem);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again->public_point() == point);

    static constexpr std::array<std::uint8_t, 9> kData{'c', 'h', 'a', 'l', 'l', 'e', 'n', 'g', 'e'};
    const auto signature = key->sign(kData);
    FUZZ_CHECK(signature.ok());
    FUZZ_CHECK(EcKey::verify(key->public_key_der(), kData, *signature));
}
