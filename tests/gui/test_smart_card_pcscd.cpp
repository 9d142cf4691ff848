// Card-reader scan through a real pcscd with vpcd readers and virtual health cards: the whole
// path from the PC/SC client library to the card and back.

#include <gtest/gtest.h>

#include "gui/devices/smart_card.hpp"
#include "gui/handlers/device_tests.hpp"
#include "gui/runtime.hpp"
#include "support/captured_log.hpp"
#include "support/pcscd_instance.hpp"
#include "support/ses_track.hpp"

using namespace dosario::gui;
using namespace dosario::gui::devices;
using namespace dosario::test;

namespace {

constexpr const char* kTarget = "dosario_gui::smart_card";
constexpr const char* kJobTarget = "dosario_gui::handlers::callbacks";

Bytes frame_bytes() {
    const std::string f = ses_frame("CAUT000000000001", "SNS0000000000002", "07", "NI$O/SOL", ';');
    return Bytes(f.begin(), f.end());
}

std::shared_ptr<VirtualCard> mf_card() {
    auto card = std::make_shared<VirtualCard>(from_hex("3BE800008031FE450073C8401300907DE7"));
    Bytes data = {0x00, 0x01};
    const auto f = frame_bytes();
    data.insert(data.end(), f.begin(), f.end());
    card->files[0x0002] = data;
    return card;
}

std::shared_ptr<VirtualCard> sfi_card() {
    auto card =
        std::make_shared<VirtualCard>(from_hex("3BDB960080B1FE451F830031C064102301000F900063"));
    card->select_classes = {};
    card->read_classes = {0xA0};
    card->sfi_files[0x11] = frame_bytes();
    return card;
}

std::shared_ptr<VirtualCard> chip() {
    return std::make_shared<VirtualCard>(from_hex("3B7C110000475345424C03424848800101"));
}

#define REQUIRE_PCSCD()                                                           \
    do {                                                                          \
        if (auto why = PcscdInstance::unavailable_reason()) GTEST_SKIP() << *why; \
    } while (false)

}  // namespace

TEST(SmartCardPcscd, ServiceStopped) {
    // No daemon behind the private socket path: the same as a stopped smart-card service.
    PcscdInstance::use_private_socket();
    CapturedLog log;
    auto r = read_smart_cards();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message,
              "Failed to establish PC/SC context. Is pcscd (Linux) or Smart Card service running?");
    handlers::card_reader_test_job();
    EXPECT_EQ(
        log.messages(kJobTarget, spdlog::level::err),
        (std::vector<std::string>{"Smart Card Reader test failed: Failed to establish PC/SC "
                                  "context. Is pcscd (Linux) or Smart Card service running?"}));
}

TEST(SmartCardPcscd, NoReaders) {
    REQUIRE_PCSCD();
    PcscdInstance pcscd(std::nullopt);
    auto not_ready = pcscd.wait_ready();
    ASSERT_FALSE(not_ready.has_value()) << *not_ready;
    CapturedLog log;
    auto r = read_smart_cards();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message,
              "No smart card readers detected. Please connect a reader and try again.");
    EXPECT_EQ(log.messages(kTarget, spdlog::level::info),
              (std::vector<std::string>{"Initializing PC/SC smart card context..."}));
}

TEST(SmartCardPcscd, ReadsTheCardAndSkipsTheEmptySlot) {
    REQUIRE_PCSCD();
    auto card = mf_card();
    PcscdInstance pcscd(VirtualReader{card, nullptr});
    auto not_ready = pcscd.wait_ready();
    ASSERT_FALSE(not_ready.has_value()) << *not_ready;

    CapturedLog log;
    auto r = read_smart_cards();
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(log.messages(kTarget, spdlog::level::info),
              (std::vector<std::string>{
                  "Initializing PC/SC smart card context...",
                  "Found 2 smart card reader(s):",
                  "    Status: Status(NEGOTIABLE)",
                  "    Protocol: T1",
                  "    ATR: 3BE800008031FE450073C8401300907DE7",
                  "  - Virtual PCD 00 00: Connection established (SES - Servicio Extremeño "
                  "de Salud card detected).",
                  "    Reading SES card public data (RD 183/2004)...",
                  "    SELECT MF (A0 A4) -> 6E 00",
                  "    SELECT MF (00 A4 P1=00) -> 90 00",
                  "    MF selected successfully via 00 A4 P1=00. Probing EFs...",
                  "      SELECT EF.CIP  (0002) -> 90 00",
                  "        READ BINARY (CLA=00) -> SUCCESS",
                  "    SES card public data read successfully.",
                  "  - Virtual PCD 00 01: Reader connected, no card inserted.",
              }));
    const auto debug = log.messages(kTarget, spdlog::level::debug);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "        │  Apellido1: NIÑO"), debug.end());
    EXPECT_NE(std::find(debug.begin(), debug.end(), "        │  CIP-AUT : CAUT000000000001"),
              debug.end());
    EXPECT_EQ(card->received().size(), 4u);
}

TEST(SmartCardPcscd, DirectReadsAndTheInternalChip) {
    REQUIRE_PCSCD();
    PcscdInstance pcscd(VirtualReader{sfi_card(), chip()});
    auto not_ready = pcscd.wait_ready();
    ASSERT_FALSE(not_ready.has_value()) << *not_ready;

    CapturedLog log;
    ASSERT_TRUE(read_smart_cards().ok());
    const auto lines = log.messages(kTarget, spdlog::level::info);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("    ATR: 3BDB960080B1FE451F830031C064102301000F900063"));
    EXPECT_TRUE(has("    Direct MF selection failed. Attempting direct SFI reads..."));
    EXPECT_TRUE(has("      READ SFI 11 (EF.DATA) (CLA=A0) -> 90 00"));
    EXPECT_TRUE(has("    SES card public data read successfully."));
    EXPECT_TRUE(has("    Protocol: T0"));
    EXPECT_EQ(lines.back(),
              "  - Virtual PCD 00 01: Connection established (Internal device chip, "
              "no external card inserted).");

    // Two requests in a row start two scans that run side by side, each with its own context.
    auto runtime = Runtime::build({.workers = 1, .blocking = 2});
    ASSERT_TRUE(runtime.ok());
    log.clear();
    handlers::start_card_reader_test(**runtime);
    handlers::start_card_reader_test(**runtime);
    EXPECT_EQ(log.wait_for(kJobTarget, spdlog::level::info, 2, std::chrono::seconds(20)),
              (std::vector<std::string>{"Smart Card Reader test completed successfully",
                                        "Smart Card Reader test completed successfully"}));
}

TEST(SmartCardPcscd, CardPulledOutDuringTheRead) {
    REQUIRE_PCSCD();
    auto card = mf_card();
    card->files.clear();     // keeps the scan busy with selections…
    card->vanish_after = 3;  // …until the card leaves after its third command
    PcscdInstance pcscd(VirtualReader{card, mf_card()});
    auto not_ready = pcscd.wait_ready();
    ASSERT_FALSE(not_ready.has_value()) << *not_ready;

    CapturedLog log;
    const auto start = std::chrono::steady_clock::now();
    handlers::card_reader_test_job();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(log.messages(kJobTarget, spdlog::level::info),
              (std::vector<std::string>{"Smart Card Reader test completed successfully"}));
    // The card that left gets the warning; the card in the other slot is still read.
    EXPECT_EQ(log.messages(kTarget, spdlog::level::warn),
              (std::vector<std::string>{"    Could not read SES card info with any known MF "
                                        "selection or SFI read variant."}));
    EXPECT_EQ(log.messages(kTarget, spdlog::level::info).back(),
              "    SES card public data read successfully.");
}
