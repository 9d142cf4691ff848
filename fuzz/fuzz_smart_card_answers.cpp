// What a health card answers during the card-reader test, up to the track parser. The first byte
// picks the card's ATR; the rest are the answers to the commands in turn, each a length byte and
// that many bytes (the transmit fails once they run out). The scan only ever selects and reads,
// ends, and writes one-line log records whatever the card says.

#include <PCSC/pcsclite.h>

#include <array>

#include "fuzz/fuzz_target.hpp"
#include "gui/devices/smart_card.hpp"

namespace {

using dosario::gui::devices::CardStatus;

std::vector<std::uint8_t> atr_of(std::uint8_t pick) {
    static const std::array<std::vector<std::uint8_t>, 3> atrs{
        std::vector<std::uint8_t>{0x3B, 0xE8, 0x00, 0x00, 0x80, 0x31, 0xFE, 0x45, 0x00, 0x73, 0xC8,
                                  0x40, 0x13, 0x00, 0x90, 0x7D, 0xE7},
        std::vector<std::uint8_t>{0x3B, 0xDB, 0x96, 0x00, 0x80, 0xB1, 0xFE, 0x45, 0x1F, 0x83, 0x00,
                                  0x31, 0xC0, 0x64, 0x10, 0x23, 0x01, 0x00, 0x0F, 0x90, 0x00, 0x63},
        std::vector<std::uint8_t>{0x3B, 0x7C, 0x11, 0x00, 0x00, 0x47, 0x53, 0x45, 0x42, 0x4C, 0x03,
                                  0x42, 0x48, 0x48, 0x80, 0x01, 0x01}};
    return atrs[pick % atrs.size()];
}

/// One reader holding a card whose answers come from the input.
class ScriptedCard final : public dosario::gui::devices::PcscSession {
  public:
    explicit ScriptedCard(std::string_view input) : script_(input) {
        if (!script_.empty()) {
            atr_ = atr_of(static_cast<std::uint8_t>(script_.front()));
            script_.remove_prefix(1);
        } else {
            atr_ = atr_of(0);
        }
    }

    LONG establish() override { return SCARD_S_SUCCESS; }
    LONG list_readers(std::vector<std::string>& readers) override {
        readers = {"Lector virtual 00 00"};
        return SCARD_S_SUCCESS;
    }
    LONG connect(const std::string&, DWORD) override { return SCARD_S_SUCCESS; }
    LONG status(CardStatus& status) override {
        status.state = SCARD_PRESENT | SCARD_POWERED | SCARD_SPECIFIC;
        status.protocol = SCARD_PROTOCOL_T1;
        status.atr = atr_;
        return SCARD_S_SUCCESS;
    }
    LONG transmit(std::span<const std::uint8_t> command,
                  std::vector<std::uint8_t>& response) override {
        // Read-only: SELECT FILE or READ BINARY, nothing that could change a patient's card.
        FUZZ_CHECK(command.size() >= 4);
        FUZZ_CHECK(command[1] == 0xA4 || command[1] == 0xB0);
        FUZZ_CHECK(++commands_ <= 1000);
        response.clear();
        if (script_.empty()) return SCARD_E_NOT_TRANSACTED;
        const auto length = static_cast<std::uint8_t>(script_.front());
        script_.remove_prefix(1);
        const auto answer = script_.substr(0, length);
        script_.remove_prefix(answer.size());
        response.assign(answer.begin(), answer.end());
        return SCARD_S_SUCCESS;
    }
    LONG disconnect() override { return SCARD_S_SUCCESS; }
    LONG release() override { return SCARD_S_SUCCESS; }
    [[nodiscard]] std::string describe(LONG code) const override {
        return "code " + std::to_string(code);
    }

  private:
    std::string_view script_;
    std::vector<std::uint8_t> atr_;
    int commands_ = 0;
};

}  // namespace

DOSARIO_FUZZ_TARGET(smart_card_answers) {
    dosario::fuzz::check_log_lines();
    ScriptedCard card(input);
    FUZZ_CHECK(dosario::gui::devices::read_smart_cards(card).ok());
}
