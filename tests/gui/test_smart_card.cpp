// Card-reader scan logic through a fake PC/SC session: the order of commands, the log lines,
// the class fallback, the card kinds and every way a reader or a card can fail.

#include <gtest/gtest.h>

#include <PCSC/pcsclite.h>

#include "gui/devices/byte_text.hpp"
#include "gui/devices/smart_card.hpp"
#include "support/captured_log.hpp"
#include "support/ses_track.hpp"
#include "support/virtual_card.hpp"

using namespace dosario::gui::devices;
using namespace dosario::test;

namespace {

constexpr const char* kSesAtr = "3BE800008031FE450073C8401300907DE7";
constexpr const char* kSesAtr2 = "3BDB960080B1FE451F830031C064102301000F900063";
constexpr const char* kChipAtr = "3B7C110000475345424C03424848800101";
constexpr const char* kTarget = "dosario_gui::smart_card";

std::string frame() {
    return ses_frame("CAUT000000000001", "SNS0000000000002", "07", "GARC$A/LOPEZ/ANA", ';');
}

Bytes bytes_of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

/// @brief One reader of the fake service.
struct FakeReader {
    FakeReader(std::string n, std::shared_ptr<VirtualCard> c, LONG connect_rc = SCARD_S_SUCCESS)
        : name(std::move(n)), card(std::move(c)), connect_error(connect_rc) {}

    std::string name;
    std::shared_ptr<VirtualCard> card;  ///< nullptr: no card in the reader
    LONG connect_error = SCARD_S_SUCCESS;
    LONG status_error = SCARD_S_SUCCESS;
    DWORD state = SCARD_PRESENT | SCARD_POWERED | SCARD_NEGOTIABLE;
    DWORD protocol = SCARD_PROTOCOL_T1;
    /// Replaces the card's answers when set: nothing = the transmit fails.
    std::function<std::optional<Bytes>(const Bytes&)> answer;
};

/// @brief A PC/SC service in memory; records the calls the scan makes.
class FakePcsc final : public PcscSession {
  public:
    LONG establish_rc = SCARD_S_SUCCESS;
    LONG list_rc = SCARD_S_SUCCESS;
    std::vector<FakeReader> readers;
    std::vector<std::string> calls;

    LONG establish() override {
        calls.push_back("establish");
        return establish_rc;
    }
    LONG list_readers(std::vector<std::string>& names) override {
        calls.push_back("list");
        names.clear();
        if (list_rc != SCARD_S_SUCCESS) return list_rc;
        for (const auto& r : readers) names.push_back(r.name);
        return SCARD_S_SUCCESS;
    }
    LONG connect(const std::string& name, DWORD preferred) override {
        calls.push_back("connect " + name + " " + std::to_string(preferred));
        current_ = nullptr;
        for (auto& r : readers) {
            if (r.name != name) continue;
            if (r.connect_error != SCARD_S_SUCCESS) return r.connect_error;
            if (!r.card) return SCARD_E_NO_SMARTCARD;
            current_ = &r;
            r.card->reset();
            return SCARD_S_SUCCESS;
        }
        return SCARD_E_UNKNOWN_READER;
    }
    LONG status(CardStatus& status) override {
        calls.push_back("status");
        if (current_->status_error != SCARD_S_SUCCESS) return current_->status_error;
        status.state = current_->state;
        status.protocol = current_->protocol;
        status.atr = current_->card->atr();
        return SCARD_S_SUCCESS;
    }
    LONG transmit(std::span<const std::uint8_t> command, Bytes& response) override {
        const Bytes apdu(command.begin(), command.end());
        if (current_->answer) {
            current_->card->respond(apdu);  // recorded, answer replaced
            auto a = current_->answer(apdu);
            if (!a) return SCARD_E_NOT_TRANSACTED;
            response = *a;
            return SCARD_S_SUCCESS;
        }
        response = current_->card->respond(apdu);
        return SCARD_S_SUCCESS;
    }
    LONG disconnect() override {
        calls.push_back("disconnect");
        current_ = nullptr;
        return SCARD_S_SUCCESS;
    }
    LONG release() override {
        calls.push_back("release");
        return SCARD_S_SUCCESS;
    }
    [[nodiscard]] std::string describe(LONG code) const override {
        return pcsc_stringify_error(code);
    }

  private:
    FakeReader* current_ = nullptr;
};

std::shared_ptr<VirtualCard> ses_card(const char* atr = kSesAtr) {
    return std::make_shared<VirtualCard>(from_hex(atr));
}

std::vector<std::string> info_lines(const CapturedLog& log) {
    return log.messages(kTarget, spdlog::level::info);
}

/// Every command the card received, as hexadecimal text.
std::vector<std::string> apdus(const VirtualCard& card) {
    std::vector<std::string> out;
    for (const auto& a : card.received()) out.push_back(hex_text(a, " "));
    return out;
}

bool contains(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines) {
        if (l.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(SmartCard, StartUpFailures) {
    struct Case {
        LONG establish_rc;
        LONG list_rc;
        bool empty_list;
        const char* error;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {SCARD_E_NO_SERVICE,
         SCARD_S_SUCCESS,
         false,
         "Failed to establish PC/SC context. Is pcscd (Linux) or Smart Card service running?",
         {"establish"}},
        {SCARD_S_SUCCESS,
         SCARD_E_NO_READERS_AVAILABLE,
         false,
         "No smart card readers detected. Please connect a reader and try again.",
         {"establish", "list", "release"}},
        {SCARD_S_SUCCESS,
         SCARD_S_SUCCESS,
         true,
         "No smart card readers detected. Please connect a reader and try again.",
         {"establish", "list", "release"}},
        {SCARD_S_SUCCESS,
         SCARD_E_INSUFFICIENT_BUFFER,
         false,
         "Failed to list smart card readers",
         {"establish", "list", "release"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        FakePcsc pcsc;
        pcsc.establish_rc = c.establish_rc;
        pcsc.list_rc = c.list_rc;
        if (!c.empty_list) pcsc.readers.push_back(FakeReader("Reader A", ses_card()));
        CapturedLog log;
        auto r = read_smart_cards(pcsc);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, c.error);
        EXPECT_EQ(pcsc.calls, c.calls);
        EXPECT_EQ(info_lines(log),
                  (std::vector<std::string>{"Initializing PC/SC smart card context..."}));
    }
}

TEST(SmartCard, ReadersThatGiveNoCardData) {
    FakePcsc pcsc;
    pcsc.readers.push_back(FakeReader("Empty", nullptr));
    pcsc.readers.push_back(FakeReader("Busy", nullptr, SCARD_E_SHARING_VIOLATION));
    FakeReader no_status{"Odd", std::make_shared<VirtualCard>(Bytes{0x3B, 0x00})};
    no_status.status_error = SCARD_E_INSUFFICIENT_BUFFER;
    pcsc.readers.push_back(no_status);
    FakeReader chip{"Chip", std::make_shared<VirtualCard>(from_hex(kChipAtr))};
    chip.state = SCARD_PRESENT | SCARD_POWERED | SCARD_SPECIFIC;
    chip.protocol = SCARD_PROTOCOL_T0;
    pcsc.readers.push_back(chip);
    FakeReader other{"Other", std::make_shared<VirtualCard>(Bytes{0x3B, 0x8F, 0x80, 0x01})};
    other.state = SCARD_PRESENT;
    other.protocol = SCARD_PROTOCOL_RAW;
    pcsc.readers.push_back(other);
    // A reader name that is not UTF-8 is shown with a replacement character and used as is.
    pcsc.readers.push_back(FakeReader("Lector \xF1", nullptr));

    CapturedLog log;
    ASSERT_TRUE(read_smart_cards(pcsc).ok());
    const std::string busy = pcsc_stringify_error(SCARD_E_SHARING_VIOLATION);
    const std::string no_buffer = pcsc_stringify_error(SCARD_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(info_lines(log),
              (std::vector<std::string>{
                  "Initializing PC/SC smart card context...",
                  "Found 6 smart card reader(s):",
                  "  - Empty: Reader connected, no card inserted.",
                  "  - Busy: Error connecting to card: " + busy,
                  "  - Odd: Connection established, but failed to get status: " + no_buffer,
                  "    Status: Status(SPECIFIC)",
                  "    Protocol: T0",
                  "    ATR: " + std::string(kChipAtr),
                  "  - Chip: Connection established (Internal device chip, no external card "
                  "inserted).",
                  "    Status: Status(PRESENT)",
                  "    Protocol: RAW",
                  "    ATR: 3B8F8001",
                  "  - Other: Connection established (Unknown external card: 3B8F8001).",
                  "  - Lector \xEF\xBF\xBD: Reader connected, no card inserted.",
              }));
    // Three protocol offers per reader that stays unconnected; every connection let go; the
    // context released last.
    const std::vector<std::string> expected_calls = {"establish",
                                                     "list",
                                                     "connect Empty 2",
                                                     "connect Empty 1",
                                                     "connect Empty 3",
                                                     "connect Busy 2",
                                                     "connect Busy 1",
                                                     "connect Busy 3",
                                                     "connect Odd 2",
                                                     "status",
                                                     "disconnect",
                                                     "connect Chip 2",
                                                     "status",
                                                     "disconnect",
                                                     "connect Other 2",
                                                     "status",
                                                     "disconnect",
                                                     "connect Lector \xF1 2",
                                                     "connect Lector \xF1 1",
                                                     "connect Lector \xF1 3",
                                                     "release"};
    EXPECT_EQ(pcsc.calls, expected_calls);
    // Neither the internal chip nor the unknown card is sent any command.
    EXPECT_TRUE(pcsc.readers[3].card->received().empty());
    EXPECT_TRUE(pcsc.readers[4].card->received().empty());
}

TEST(SmartCard, SesCardReadThroughTheMasterFile) {
    auto card = ses_card();
    card->files[0x0002] = bytes_of("\x01\x02junk" + frame() + "tail");
    FakePcsc pcsc;
    pcsc.readers.push_back(FakeReader("Reader A", card));
    pcsc.readers.push_back(FakeReader("Reader B", nullptr));
    CapturedLog log;
    ASSERT_TRUE(read_smart_cards(pcsc).ok());

    EXPECT_EQ(info_lines(log),
              (std::vector<std::string>{
                  "Initializing PC/SC smart card context...",
                  "Found 2 smart card reader(s):",
                  "    Status: Status(NEGOTIABLE)",
                  "    Protocol: T1",
                  "    ATR: " + std::string(kSesAtr),
                  "  - Reader A: Connection established (SES - Servicio Extremeño de Salud card "
                  "detected).",
                  "    Reading SES card public data (RD 183/2004)...",
                  "    SELECT MF (A0 A4) -> 6E 00",
                  "    SELECT MF (00 A4 P1=00) -> 90 00",
                  "    MF selected successfully via 00 A4 P1=00. Probing EFs...",
                  "      SELECT EF.CIP  (0002) -> 90 00",
                  "        READ BINARY (CLA=00) -> SUCCESS",
                  "    SES card public data read successfully.",
                  "  - Reader B: Reader connected, no card inserted.",
              }));
    EXPECT_EQ(apdus(*card),
              (std::vector<std::string>{"A0 A4 00 00 02 3F 00", "00 A4 00 00 02 3F 00",
                                        "00 A4 00 00 02 00 02", "00 B0 00 00 80"}));
    // The holder's data is personal: it appears at debug level only.
    const auto debug = log.messages(kTarget, spdlog::level::debug);
    EXPECT_TRUE(contains(debug, "        │  CIP-AUT : CAUT000000000001"));
    EXPECT_TRUE(contains(debug, "        │  Apellido1: GARCÑA"));
    EXPECT_TRUE(contains(debug, "          ASCII: ..junk%CAUT"));
    for (const auto& record : log.records()) {
        if (record.level < spdlog::level::info) continue;
        for (const char* secret : {"CAUT0", "SNS0", "GARC", "LOPEZ", "ANA"}) {
            EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
        }
    }
    const auto debug_block = log.messages(kTarget, spdlog::level::trace);
    const std::vector<std::string> block = {
        "        ┌─── SES Card Data (RD 183/2004) ───────────",
        "        │  CIP-AUT : CAUT000000000001",
        "        │  CIP-SNS : SNS0000000000002",
        "        │  CITE    : 07",
        "        │  Apellido1: GARCÑA",
        "        │  Apellido2: LOPEZ",
        "        │  Nombre  : ANA",
        "        └────────────────────────────────────────────"};
    auto at = std::search(debug_block.begin(), debug_block.end(), block.begin(), block.end());
    EXPECT_NE(at, debug_block.end());
}

TEST(SmartCard, ClassFallbackAndReadOnlyCommands) {
    // Selected through class 80: each file is read with class 00 first, then 80.
    auto card = ses_card(kSesAtr2);
    card->select_classes = {0x80};
    card->read_classes = {0x80};
    card->mf_p1 = {0x00};
    card->files[0x0001] = bytes_of(frame());
    FakePcsc pcsc;
    pcsc.readers.push_back(FakeReader("R", card));
    CapturedLog log;
    ASSERT_TRUE(read_smart_cards(pcsc).ok());
    const auto lines = info_lines(log);
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "    SELECT MF (A0 A4) -> 6E 00",
                        "    SELECT MF (00 A4 P1=00) -> 6E 00",
                        "    SELECT MF (00 A4 P1=08) -> 6E 00",
                        "    SELECT MF (80 A4 P1=00) -> 90 00",
                        "    MF selected successfully via 80 A4 P1=00. Probing EFs...",
                        "      SELECT EF.ID   (0001) -> 90 00",
                        "        READ BINARY (CLA=00) -> 6E 00",
                        "        READ BINARY (CLA=80) -> SUCCESS",
                        "    SES card public data read successfully.",
                    }));

    // Selected through class 00: a refused read is not retried with another class, and the
    // next variant is still tried after a file that gives no data.
    auto plain = ses_card();
    plain->read_classes = {0x80};
    plain->files[0x0002] = bytes_of("no frame here");
    FakePcsc pcsc2;
    pcsc2.readers.push_back(FakeReader("R", plain));
    CapturedLog log2;
    ASSERT_TRUE(read_smart_cards(pcsc2).ok());
    for (const auto& a : plain->received()) {
        // Only SELECT (A4) and READ BINARY (B0) reach a patient's card.
        EXPECT_TRUE(a[1] == 0xA4 || a[1] == 0xB0);
    }
    const auto sent = apdus(*plain);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "00 A4 00 00 02 3F 00"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "00 A4 08 00 02 3F 00"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "00 B0 00 00 80"), 2);  // once per MF route
    const auto lines2 = info_lines(log2);
    EXPECT_EQ(std::count(lines2.begin(), lines2.end(), "        READ BINARY (CLA=00) -> 6E 00"), 2);
}

TEST(SmartCard, FallsBackToShortFileIdentifiers) {
    // Every elementary file answers 6A 82; the holder data sits behind SFI 03 with class 84.
    auto card = ses_card(kSesAtr2);
    card->select_classes = {0x00, 0x80};
    card->read_classes = {0x84};
    card->sfi_files[0x03] = bytes_of(frame());
    FakePcsc pcsc;
    pcsc.readers.push_back(FakeReader("R", card));
    CapturedLog log;
    ASSERT_TRUE(read_smart_cards(pcsc).ok());
    const auto lines = info_lines(log);
    for (const auto& l : lines) EXPECT_EQ(l.find("      SELECT EF"), std::string::npos) << l;
    EXPECT_TRUE(contains(lines, "    SELECT MF (80 A4 P1=08) -> 90 00"));
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "    Direct MF selection failed. Attempting direct SFI reads...",
                        "      READ SFI 02 (EF.CIP) (CLA=84) -> 6A 82",
                        "      READ SFI 01 (EF.ID) (CLA=84) -> 6A 82",
                        "      READ SFI 03 (EF.DATA) (CLA=84) -> 90 00",
                        "    SES card public data read successfully.",
                    }));
    // Classes 00 and 80 were refused with 6E (silently), A0 never tried after the success.
    const auto sent = apdus(*card);
    EXPECT_EQ(sent.back(), "84 B0 83 00 80");
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& s) { return s.rfind("A0 B0", 0) == 0; }),
              0);
}

TEST(SmartCard, FilesThatDoNotHoldTheTrack) {
    auto card = ses_card();
    std::string almost = "%" + std::string(75, 'x') + "?" + std::string(10, 'y');  // ? at 76
    card->files[0x0002] = bytes_of(almost);
    std::string broken = frame();
    broken[17] = 'X';
    card->files[0x0001] = bytes_of(broken);
    card->files[0x0003] = Bytes{0xFF, 0xFE, '%', 0xC3};  // not UTF-8, no frame
    card->files[0x0004] = bytes_of(frame());
    FakePcsc pcsc;
    pcsc.readers.push_back(FakeReader("R", card));
    CapturedLog log;
    ASSERT_TRUE(read_smart_cards(pcsc).ok());
    const auto lines = info_lines(log);
    const std::vector<std::string> expected = {
        "      SELECT EF.CIP  (0002) -> 90 00",
        "        READ BINARY (CLA=00) -> SUCCESS",
        "      SELECT EF.ID   (0001) -> 90 00",
        "        READ BINARY (CLA=00) -> SUCCESS",
        "        Could not parse as BOE Track-1: Expected separator '^' at position 18, got 'X'",
        "      SELECT EF.DATA (0003) -> 90 00",
        "        READ BINARY (CLA=00) -> SUCCESS",
        "      SELECT EF.DATA (0004) -> 90 00",
        "        READ BINARY (CLA=00) -> SUCCESS",
        "    SES card public data read successfully."};
    const std::vector<std::string> tail(lines.end() - static_cast<long>(expected.size()),
                                        lines.end());
    EXPECT_EQ(tail, expected);
    EXPECT_TRUE(
        contains(log.messages(kTarget, spdlog::level::debug), "          HEX:   FF FE 25 C3"));
}

TEST(SmartCard, CardThatAnswersNonsense) {
    struct Case {
        const char* label;
        std::function<std::optional<Bytes>(const Bytes&)> answer;
    };
    const Case cases[] = {
        {"transmit fails", [](const Bytes&) { return std::nullopt; }},
        {"one-byte answers", [](const Bytes&) { return Bytes{0x90}; }},
        {"empty answers", [](const Bytes&) { return Bytes{}; }},
        {"wrong instruction everywhere",
         [](const Bytes&) {
             return Bytes{0x6D, 0x00};
         }},
        {"success with garbage data",
         [](const Bytes& a) {
             Bytes out = a[1] == 0xB0 ? Bytes{0x00, 0xFF, '%', '?', 0x80} : Bytes{};
             out.insert(out.end(), {0x61, 0x10});
             return out;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakePcsc pcsc;
        FakeReader reader{"R", ses_card()};
        reader.answer = c.answer;
        pcsc.readers.push_back(reader);
        pcsc.readers.push_back(FakeReader("Next", nullptr));
        CapturedLog log;
        ASSERT_TRUE(read_smart_cards(pcsc).ok());
        const auto lines = info_lines(log);
        const auto warnings = log.messages(kTarget, spdlog::level::warn);
        EXPECT_EQ(warnings, (std::vector<std::string>{
                                "    Could not read SES card info with any known MF selection "
                                "or SFI read variant."}));
        EXPECT_EQ(lines.back(), "  - Next: Reader connected, no card inserted.");
        EXPECT_EQ(pcsc.calls.back(), "release");
    }
}

TEST(SmartCard, CardKinds) {
    EXPECT_EQ(card_kind(kSesAtr), CardKind::SesHealthCard);
    EXPECT_EQ(card_kind(kSesAtr2), CardKind::SesHealthCard);
    EXPECT_EQ(card_kind(kChipAtr), CardKind::InternalChip);
    EXPECT_EQ(card_kind("3be800008031fe450073c8401300907de7"), CardKind::Unknown);
    EXPECT_EQ(card_kind(""), CardKind::Unknown);
}
