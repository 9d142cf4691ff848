#include "gui/devices/pcsc.hpp"

#include <array>
#include <mutex>

#include <PCSC/pcsclite.h>

namespace dosario::gui::devices {
namespace {

// pcsc-lite's client library copies the service's reader states into one process-wide table
// under the lock of the calling context only, so calls through two contexts at once (two scans
// side by side) write that table together. Every call into the library takes this lock; the
// scans still run side by side, one library call at a time.
std::mutex g_library;

// Buffer sizes of the scan: larger answers count as failures of the call.
constexpr DWORD kReaderListBytes = 2048;
constexpr DWORD kReaderNameBytes = 128;
constexpr DWORD kAtrBytes = 32;
constexpr DWORD kResponseBytes = 258;

/// @brief pcsc-lite's client library.
class SystemPcsc final : public PcscSession {
  public:
    SystemPcsc() = default;
    ~SystemPcsc() override {
        if (card_ != 0) (void)disconnect();
        if (context_ != 0) (void)release();
    }
    SystemPcsc(const SystemPcsc&) = delete;
    SystemPcsc& operator=(const SystemPcsc&) = delete;

    LONG establish() override {
        std::lock_guard lock(g_library);
        SCARDCONTEXT context = 0;
        const LONG rc = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context);
        if (rc == SCARD_S_SUCCESS) context_ = context;
        return rc;
    }

    LONG list_readers(std::vector<std::string>& readers) override {
        std::lock_guard lock(g_library);
        readers.clear();
        std::array<char, kReaderListBytes> buffer{};
        DWORD length = kReaderListBytes;
        const LONG rc = SCardListReaders(context_, nullptr, buffer.data(), &length);
        if (rc != SCARD_S_SUCCESS) return rc;
        // A multi-string: names ended by NUL, the list by an empty name.
        std::size_t i = 0;
        const std::size_t end = std::min<std::size_t>(length, buffer.size());
        while (i < end && buffer[i] != '\0') {
            std::string name(&buffer[i]);
            i += name.size() + 1;
            readers.push_back(std::move(name));
        }
        return rc;
    }

    LONG connect(const std::string& reader, DWORD preferred) override {
        std::lock_guard lock(g_library);
        SCARDHANDLE card = 0;
        DWORD active = 0;
        const LONG rc =
            SCardConnect(context_, reader.c_str(), SCARD_SHARE_SHARED, preferred, &card, &active);
        if (rc == SCARD_S_SUCCESS) {
            card_ = card;
            active_ = active;
        }
        return rc;
    }

    LONG status(CardStatus& status) override {
        std::lock_guard lock(g_library);
        std::array<char, kReaderNameBytes> names{};
        DWORD names_length = kReaderNameBytes;
        std::array<BYTE, kAtrBytes> atr{};
        DWORD atr_length = kAtrBytes;
        DWORD state = 0;
        DWORD protocol = 0;
        const LONG rc = SCardStatus(card_, names.data(), &names_length, &state, &protocol,
                                    atr.data(), &atr_length);
        if (rc != SCARD_S_SUCCESS) return rc;
        status.state = state;
        status.protocol = protocol;
        status.atr.assign(atr.begin(), atr.begin() + std::min<DWORD>(atr_length, kAtrBytes));
        return rc;
    }

    LONG transmit(std::span<const std::uint8_t> command,
                  std::vector<std::uint8_t>& response) override {
        std::lock_guard lock(g_library);
        const SCARD_IO_REQUEST* pci = SCARD_PCI_RAW;
        if (active_ == SCARD_PROTOCOL_T0) pci = SCARD_PCI_T0;
        if (active_ == SCARD_PROTOCOL_T1) pci = SCARD_PCI_T1;
        std::array<BYTE, kResponseBytes> buffer{};
        DWORD length = kResponseBytes;
        const LONG rc =
            SCardTransmit(card_, pci, command.data(), static_cast<DWORD>(command.size()), nullptr,
                          buffer.data(), &length);
        response.clear();
        if (rc == SCARD_S_SUCCESS) {
            response.assign(buffer.begin(),
                            buffer.begin() + std::min<DWORD>(length, kResponseBytes));
        }
        return rc;
    }

    LONG disconnect() override {
        std::lock_guard lock(g_library);
        const LONG rc = SCardDisconnect(card_, SCARD_RESET_CARD);
        card_ = 0;
        active_ = 0;
        return rc;
    }

    LONG release() override {
        std::lock_guard lock(g_library);
        const LONG rc = SCardReleaseContext(context_);
        context_ = 0;
        return rc;
    }

    [[nodiscard]] std::string describe(LONG code) const override {
        return pcsc_stringify_error(code);
    }

  private:
    SCARDCONTEXT context_ = 0;
    SCARDHANDLE card_ = 0;
    DWORD active_ = 0;
};

}  // namespace

std::unique_ptr<PcscSession> system_pcsc_session() {
    return std::make_unique<SystemPcsc>();
}

}  // namespace dosario::gui::devices
