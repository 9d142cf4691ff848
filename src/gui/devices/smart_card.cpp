/*
 * Scans the PC/SC readers in turn and writes what it finds to the log. `read_smart_cards` opens
 * the service context, lists the readers and hands each to `scan_reader`, which connects,
 * classifies the card by its ATR and runs `SesCardReader` only on a regional health card. That
 * class tries select and read commands until one answer yields a track frame that
 * `parse_boe_track` accepts. An established context is released on each return path, and a
 * connected card is disconnected before the next reader. The caller learns whether the scan could
 * run, not whether a card was read.
 */
#include "gui/devices/smart_card.hpp"

#include <array>
#include <optional>

#include <PCSC/pcsclite.h>

#include "gui/devices/byte_text.hpp"
#include "gui/devices/magnetic_stripe.hpp"
#include "gui/utf8.hpp"
#include "gui/wire/ascii_preview.hpp"
#include "model/log.hpp"

namespace dosario::gui::devices {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::shared_ptr<spdlog::logger> card_log() {
    return log::get("dosario_gui::smart_card");
}

// Master-file selections, tried in order. Only SELECT (INS A4) is sent: variants with INS 04
// (a deactivate/invalidate instruction on these cards, not a read) are never sent to a
// patient's card.
struct MfVariant {
    const char* label;
    std::uint8_t cla;
    std::uint8_t p1;
};
// Order matters: the search ends at the first variant under which a file parses. `p1` applies only
// to the master-file selection, as `probe_file` sends 0x00 in its place.
constexpr std::array<MfVariant, 6> kMfVariants{{
    {"A0 A4", 0xA0, 0x00},
    {"00 A4 P1=00", 0x00, 0x00},
    {"00 A4 P1=08", 0x00, 0x08},
    {"80 A4 P1=00", 0x80, 0x00},
    {"80 A4 P1=08", 0x80, 0x08},
    {"84 A4 P1=00", 0x84, 0x00},
}};
constexpr std::uint8_t kSelect = 0xA4;
constexpr std::uint8_t kReadBinary = 0xB0;

struct ElementaryFile {
    const char* label;
    std::uint8_t id_high;
    std::uint8_t id_low;
};
constexpr std::array<ElementaryFile, 13> kFiles{{
    {"EF.CIP  (0002)", 0x00, 0x02},
    {"EF.ID   (0001)", 0x00, 0x01},
    {"EF.DATA (0003)", 0x00, 0x03},
    {"EF.DATA (0004)", 0x00, 0x04},
    {"EF.DATA (0010)", 0x00, 0x10},
    {"EF.DATA (0011)", 0x00, 0x11},
    {"EF.DATA (0012)", 0x00, 0x12},
    {"EF.DATA (1100)", 0x11, 0x00},
    {"EF.DATA (1101)", 0x11, 0x01},
    {"EF.DATA (1102)", 0x11, 0x02},
    {"EF.DIR  (2F00)", 0x2F, 0x00},
    {"EF.ATR  (2F01)", 0x2F, 0x01},
    {"EF.ICCID(2F02)", 0x2F, 0x02},
}};

// In `p1` the top bit marks a short file identifier and the low five bits hold it: 0x82 is 0x80 +
// 0x02, and 0x90 is 0x80 + 0x10, so the numbers in the labels are hexadecimal.
struct SfiEntry {
    const char* label;
    std::uint8_t p1;
};
constexpr std::array<SfiEntry, 7> kSfiEntries{{
    {"SFI 02 (EF.CIP)", 0x82},
    {"SFI 01 (EF.ID)", 0x81},
    {"SFI 03 (EF.DATA)", 0x83},
    {"SFI 04 (EF.DATA)", 0x84},
    {"SFI 10 (EF.DATA)", 0x90},
    {"SFI 11 (EF.DATA)", 0x91},
    {"SFI 12 (EF.DATA)", 0x92},
}};
constexpr std::array<std::uint8_t, 4> kSfiClasses{0x00, 0x80, 0x84, 0xA0};

/// @brief A response split into data and status word; only for responses of two bytes or more.
struct Response {
    // A view into the buffer given to `send`, so the next command sent with that buffer
    // invalidates it. The two status bytes are copies and stay usable.
    std::span<const std::uint8_t> data;
    std::uint8_t sw1;
    std::uint8_t sw2;

    // 0x90 is plain completion, while 0x61 and 0x9F report success with response bytes still
    // available; `sw2` is not looked at.
    [[nodiscard]] bool successful() const { return sw1 == 0x90 || sw1 == 0x61 || sw1 == 0x9F; }
};

/// The response of a command, or nothing when the transmit failed or gave under two bytes.
std::optional<Response> send(PcscSession& pcsc, const Bytes& command, Bytes& buffer) {
    // The size test must come before the split below, since `n - 2` on an unsigned size would wrap
    // for a shorter answer. An answer of exactly two bytes gives empty data.
    if (pcsc.transmit(command, buffer) != SCARD_S_SUCCESS || buffer.size() < 2) {
        return std::nullopt;
    }
    const auto n = buffer.size();
    return Response{std::span<const std::uint8_t>(buffer).first(n - 2), buffer[n - 2],
                    buffer[n - 1]};
}

const char* state_name(DWORD state) {
    // The service reports state bits; the most advanced one names the state.
    if ((state & SCARD_SPECIFIC) != 0) return "SPECIFIC";
    if ((state & SCARD_NEGOTIABLE) != 0) return "NEGOTIABLE";
    if ((state & SCARD_POWERED) != 0) return "POWERED";
    if ((state & SCARD_SWALLOWED) != 0) return "SWALLOWED";
    if ((state & SCARD_PRESENT) != 0) return "PRESENT";
    if ((state & SCARD_ABSENT) != 0) return "ABSENT";
    return "UNKNOWN";
}

const char* protocol_name(DWORD protocol) {
    if (protocol == SCARD_PROTOCOL_T0) return "T0";
    if (protocol == SCARD_PROTOCOL_T1) return "T1";
    return "RAW";
}

/// @brief Reads one SES card: the MF route, then direct reads by short file identifier.
class SesCardReader {
  public:
    explicit SesCardReader(PcscSession& pcsc) : pcsc_(pcsc), log_(card_log()) {}

    // Expects `pcsc_` to be connected to the card already. The second route runs only if the first
    // found no file that parses, and failure of both is only logged.
    void read() {
        DLOG_INFO(log_, "    Reading SES card public data (RD 183/2004)...");
        if (mf_route()) return;
        DLOG_INFO(log_, "    Direct MF selection failed. Attempting direct SFI reads...");
        if (sfi_route()) return;
        DLOG_WARN(log_,
                  "    Could not read SES card info with any known MF selection or SFI read "
                  "variant.");
    }

  private:
    /// True once a file gave the holder data.
    bool mf_route() {
        for (const auto& variant : kMfVariants) {
            // The data bytes 3F 00 are the identifier of the master file, and the 0x02 before them
            // is their length.
            const auto mf =
                send(pcsc_, {variant.cla, kSelect, variant.p1, 0x00, 0x02, 0x3F, 0x00}, buffer_);
            if (!mf) continue;
            DLOG_INFO(log_, "    SELECT MF ({}) -> {:02X} {:02X}", variant.label, mf->sw1, mf->sw2);
            if (!mf->successful()) continue;
            DLOG_INFO(log_, "    MF selected successfully via {}. Probing EFs...", variant.label);
            // Class 0x00 is tried first for reading, then the variant's own class: A0 gives {00,
            // A0}, while a 00 variant keeps one entry and avoids a repeated read.
            std::vector<std::uint8_t> classes{0x00};
            if (variant.cla != 0x00) classes.push_back(variant.cla);
            for (const auto& file : kFiles) {
                if (probe_file(variant, file, classes)) return true;
            }
        }
        return false;
    }

    bool probe_file(const MfVariant& variant, const ElementaryFile& file,
                    const std::vector<std::uint8_t>& classes) {
        const auto selected = send(
            pcsc_, {variant.cla, kSelect, 0x00, 0x00, 0x02, file.id_high, file.id_low}, buffer_);
        // Unsupported instruction (6D), unsupported class (6E) and file not found (6A 82) are
        // ordinary answers while probing, so they are passed over without a log line.
        if (!selected || selected->sw1 == 0x6D || selected->sw1 == 0x6E ||
            (selected->sw1 == 0x6A && selected->sw2 == 0x82)) {
            return false;
        }
        DLOG_INFO(log_, "      SELECT {} -> {:02X} {:02X}", file.label, selected->sw1,
                  selected->sw2);
        if (!selected->successful()) return false;
        for (const auto cla : classes) {
            // Asks for 0x80 = 128 bytes from offset 0; nothing beyond them is requested.
            const auto read = send(pcsc_, {cla, kReadBinary, 0x00, 0x00, 0x80}, buffer_);
            if (!read) continue;
            if (!read->successful()) {
                DLOG_INFO(log_, "        READ BINARY (CLA={:02X}) -> {:02X} {:02X}", cla, read->sw1,
                          read->sw2);
                continue;
            }
            DLOG_INFO(log_, "        READ BINARY (CLA={:02X}) -> SUCCESS", cla);
            // The file's contents may be the holder's personal data: debug level only.
            DLOG_DEBUG(log_, "          HEX:   {}", hex_text(read->data, " "));
            DLOG_DEBUG(log_, "          ASCII: {}", ascii_preview(read->data));
            // The first class that reads the file settles it: if the data does not parse, the
            // other class is not tried. `parse_file` sends no command, so the view into `buffer_`
            // stays valid.
            return parse_file(read->data);
        }
        return false;
    }

    // Needs no SELECT, because `p1` itself names the file. At most 4 classes times 7 entries, 28
    // reads, are sent, and data that does not parse lets the loop go on.
    bool sfi_route() {
        for (const auto cla : kSfiClasses) {
            for (const auto& entry : kSfiEntries) {
                const auto read = send(pcsc_, {cla, kReadBinary, entry.p1, 0x00, 0x80}, buffer_);
                if (!read || read->sw1 == 0x6D || read->sw1 == 0x6E) continue;
                DLOG_INFO(log_, "      READ {} (CLA={:02X}) -> {:02X} {:02X}", entry.label, cla,
                          read->sw1, read->sw2);
                if (!read->successful()) continue;
                DLOG_DEBUG(log_, "        READ SUCCESS: HEX: {}", hex_text(read->data, " "));
                DLOG_DEBUG(log_, "        READ SUCCESS: ASCII: {}", ascii_preview(read->data));
                if (parse_file(read->data)) return true;
            }
        }
        return false;
    }

    /// True when the data holds a track frame that parses.
    bool parse_file(std::span<const std::uint8_t> data) {
        const std::string text =
            utf8_lossy(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        const auto frame = find_track_frame(text);
        // Data without a frame is passed over quietly, while a frame that breaks a format rule
        // logs the reason. Either way, false makes the caller go on searching.
        if (!frame) return false;
        auto card = parse_boe_track(*frame);
        if (!card) {
            DLOG_INFO(log_, "        Could not parse as BOE Track-1: {}", card.error().message);
            return false;
        }
        DLOG_INFO(log_, "    SES card public data read successfully.");
        log_ses_card(*card);
        return true;
    }

    PcscSession& pcsc_;
    std::shared_ptr<spdlog::logger> log_;
    Bytes buffer_;
};

void scan_reader(PcscSession& pcsc, const std::string& raw_name) {
    auto log = card_log();
    // For the log only; `connect` gets the raw name, as the service listed it.
    const std::string name = utf8_lossy(raw_name);
    LONG rc = SCARD_S_SUCCESS;
    bool connected = false;
    // T1 alone, then T0 alone, then either. After three failures `rc` holds the code of the last
    // attempt, and that one decides the message below.
    for (const DWORD mask : {DWORD{SCARD_PROTOCOL_T1}, DWORD{SCARD_PROTOCOL_T0},
                             DWORD{SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1}}) {
        rc = pcsc.connect(raw_name, mask);
        if (rc == SCARD_S_SUCCESS) {
            connected = true;
            break;
        }
    }
    if (!connected) {
        if (rc == SCARD_E_NO_SMARTCARD) {
            DLOG_INFO(log, "  - {}: Reader connected, no card inserted.", name);
        } else {
            DLOG_INFO(log, "  - {}: Error connecting to card: {}", name, pcsc.describe(rc));
        }
        return;
    }

    CardStatus status;
    rc = pcsc.status(status);
    // From here on the card is connected, so this early return has to disconnect as well.
    if (rc != SCARD_S_SUCCESS) {
        DLOG_INFO(log, "  - {}: Connection established, but failed to get status: {}", name,
                  pcsc.describe(rc));
        (void)pcsc.disconnect();
        return;
    }
    const std::string atr = hex_text(status.atr, "");
    DLOG_INFO(log, "    Status: Status({})", state_name(status.state));
    DLOG_INFO(log, "    Protocol: {}", protocol_name(status.protocol));
    DLOG_INFO(log, "    ATR: {}", atr);

    switch (card_kind(atr)) {
        case CardKind::InternalChip:
            DLOG_INFO(log,
                      "  - {}: Connection established (Internal device chip, no external card "
                      "inserted).",
                      name);
            break;
        case CardKind::Unknown:
            DLOG_INFO(log, "  - {}: Connection established (Unknown external card: {}).", name,
                      atr);
            break;
        case CardKind::SesHealthCard:
            DLOG_INFO(log,
                      "  - {}: Connection established (SES - Servicio Extremeño de Salud card "
                      "detected).",
                      name);
            SesCardReader(pcsc).read();
            break;
    }
    (void)pcsc.disconnect();
}

}  // namespace

// Matches the whole text exactly, so lower-case digits, a separator or one differing byte gives
// `Unknown`, and the card is then not read.
CardKind card_kind(std::string_view atr_text) {
    if (atr_text == "3BDB960080B1FE451F830031C064102301000F900063" ||
        atr_text == "3BE800008031FE450073C8401300907DE7") {
        return CardKind::SesHealthCard;
    }
    if (atr_text == "3B7C110000475345424C03424848800101") return CardKind::InternalChip;
    return CardKind::Unknown;
}

Result<void> read_smart_cards() {
    auto session = system_pcsc_session();
    return read_smart_cards(*session);
}

Result<void> read_smart_cards(PcscSession& pcsc) {
    auto log = card_log();
    DLOG_INFO(log, "Initializing PC/SC smart card context...");
    // If this fails there is no context to release; each later return has to release it.
    if (const LONG rc = pcsc.establish(); rc != SCARD_S_SUCCESS) {
        DLOG_DEBUG(log, "PC/SC context error: {}", pcsc.describe(rc));
        return Error{
            "Failed to establish PC/SC context. Is pcscd (Linux) or Smart Card service running?"};
    }

    std::vector<std::string> readers;
    const LONG rc = pcsc.list_readers(readers);
    // Having no readers is not a listing failure: it goes on to the empty check below and gets its
    // own message.
    if (rc != SCARD_S_SUCCESS && rc != SCARD_E_NO_READERS_AVAILABLE) {
        DLOG_DEBUG(log, "PC/SC reader list error: {}", pcsc.describe(rc));
        (void)pcsc.release();
        return Error{"Failed to list smart card readers"};
    }
    if (rc == SCARD_E_NO_READERS_AVAILABLE) readers.clear();
    if (readers.empty()) {
        (void)pcsc.release();
        return Error{"No smart card readers detected. Please connect a reader and try again."};
    }

    DLOG_INFO(log, "Found {} smart card reader(s):", readers.size());
    // `scan_reader` returns nothing, so a reader that fails does not stop the rest, and the scan
    // succeeds even when no card was read.
    for (const auto& reader : readers) scan_reader(pcsc, reader);
    (void)pcsc.release();
    return success();
}

void log_ses_card(const SesCardData& card) {
    auto log = card_log();
    DLOG_DEBUG(log, "        ┌─── SES Card Data (RD 183/2004) ───────────");
    DLOG_DEBUG(log, "        │  CIP-AUT : {}", card.cip_aut);
    DLOG_DEBUG(log, "        │  CIP-SNS : {}", card.cip_sns);
    DLOG_DEBUG(log, "        │  CITE    : {}", card.cite);
    DLOG_DEBUG(log, "        │  Apellido1: {}", card.apellido1);
    DLOG_DEBUG(log, "        │  Apellido2: {}", card.apellido2);
    DLOG_DEBUG(log, "        │  Nombre  : {}", card.nombre);
    DLOG_DEBUG(log, "        └────────────────────────────────────────────");
}

}  // namespace dosario::gui::devices
