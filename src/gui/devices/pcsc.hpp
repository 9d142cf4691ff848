#pragma once
// The PC/SC smart-card service behind a small interface: one context, at most one card.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <PCSC/winscard.h>

namespace dosario::gui::devices {

/// @brief What the service reports about a connected card.
struct CardStatus {
    DWORD state = 0;     ///< SCARD_* state bits (SCARD_PRESENT, SCARD_POWERED, …)
    DWORD protocol = 0;  ///< SCARD_PROTOCOL_T0, _T1 or _RAW
    std::vector<std::uint8_t> atr;
};

/// @brief A session with the smart-card service: one context and at most one card connection
/// at a time. Every call returns the service's code (SCARD_S_SUCCESS on success).
class PcscSession {
  public:
    virtual ~PcscSession() = default;
    /// Establishes the context (user scope).
    virtual LONG establish() = 0;
    /// Names of all readers, as the service spells them (bytes, not necessarily UTF-8).
    virtual LONG list_readers(std::vector<std::string>& readers) = 0;
    /// Connects in shared mode to the card in `reader`, offering the `preferred` protocols.
    virtual LONG connect(const std::string& reader, DWORD preferred) = 0;
    virtual LONG status(CardStatus& status) = 0;
    /// Sends one command APDU with the connection's protocol; `response` ends with SW1 SW2.
    virtual LONG transmit(std::span<const std::uint8_t> command,
                          std::vector<std::uint8_t>& response) = 0;
    /// Lets go of the card, resetting it.
    virtual LONG disconnect() = 0;
    virtual LONG release() = 0;
    /// A readable description of a service code.
    [[nodiscard]] virtual std::string describe(LONG code) const = 0;
};

/// @brief The operating system's smart-card service (pcsc-lite).
[[nodiscard]] std::unique_ptr<PcscSession> system_pcsc_session();

}  // namespace dosario::gui::devices
