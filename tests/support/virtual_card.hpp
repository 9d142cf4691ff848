#pragma once
// A virtual health card for the smart-card tests: a small ISO 7816-4 file model that answers
// SELECT and READ BINARY, and a server that plugs it into pcscd's virtual reader (vpcd).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <vector>

namespace dosario::test {

using Bytes = std::vector<std::uint8_t>;

/// @brief A card: its ATR and files, and every command it received.
class VirtualCard {
  public:
    explicit VirtualCard(Bytes atr) : atr_(std::move(atr)) {}

    // Set-up (before the card is used).
    /// Class bytes accepted for SELECT (others: 6E 00).
    std::set<std::uint8_t> select_classes{0x00};
    /// P1 values accepted when selecting the master file 3F00 (others: 6A 86).
    std::set<std::uint8_t> mf_p1{0x00, 0x08};
    /// Class bytes accepted for READ BINARY (others: 6E 00).
    std::set<std::uint8_t> read_classes{0x00};
    /// Elementary files under the master file, by identifier (e.g. 0x0002).
    std::map<std::uint16_t, Bytes> files;
    /// Files read directly by short identifier (P1 = 80 + SFI), by SFI.
    std::map<std::uint8_t, Bytes> sfi_files;
    /// The card is pulled out when this many commands have been answered (0: never).
    std::size_t vanish_after = 0;

    [[nodiscard]] const Bytes& atr() const { return atr_; }
    /// The answer to one command APDU, ending with SW1 SW2.
    Bytes respond(std::span<const std::uint8_t> apdu);
    /// Resets the selection (as a card reset does).
    void reset();
    /// True once the card should be gone (see `vanish_after`).
    [[nodiscard]] bool vanished() const;
    /// Every command received so far, in order.
    [[nodiscard]] std::vector<Bytes> received() const;

  private:
    Bytes atr_;
    mutable std::mutex mutex_;
    std::vector<Bytes> received_;
    enum class Selected { None, MasterFile, File } selected_ = Selected::None;
    std::uint16_t file_ = 0;
};

/// @brief Bytes from hexadecimal text ("3B E8 00"), spaces ignored.
[[nodiscard]] Bytes from_hex(std::string_view hex);

/// @brief A card inserted into a vpcd slot: it serves vpcd's requests on a connected socket
/// (vpcd listens on one port per slot; connecting inserts the card, closing removes it).
class VirtualCardSlot {
  public:
    /// Takes over `fd`, a socket connected to the slot's port.
    VirtualCardSlot(std::shared_ptr<VirtualCard> card, int fd);
    ~VirtualCardSlot();
    VirtualCardSlot(const VirtualCardSlot&) = delete;
    VirtualCardSlot& operator=(const VirtualCardSlot&) = delete;

  private:
    void serve();

    std::shared_ptr<VirtualCard> card_;
    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace dosario::test
