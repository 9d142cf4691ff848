#pragma once
// PcscdInstance: a private pcscd with vpcd readers whose slots hold virtual cards, for the
// smart-card tests. It runs in its own mount and network namespaces, so it never meets a system
// pcscd or the pcscd of a test running alongside, and vpcd's ports exist only on the namespace's
// own loopback. Clients reach the daemon through PCSCLITE_CSOCK_NAME.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/temp_dir.hpp"
#include "support/virtual_card.hpp"

namespace dosario::test {

/// @brief The vpcd reader: two slots, each with a card or empty. (vpcd keeps its slots in one
/// table for all its readers, so one reader per daemon is all it serves reliably.)
struct VirtualReader {
    std::shared_ptr<VirtualCard> slot0;
    std::shared_ptr<VirtualCard> slot1;
};

/// @brief A running pcscd serving `reader` (nothing: a service without readers).
class PcscdInstance {
  public:
    /// Why pcscd cannot run here (missing programs, no namespaces), or nothing.
    [[nodiscard]] static std::optional<std::string> unavailable_reason();

    /// Points this process's PC/SC clients at the private socket path (once per process; the
    /// client library reads it once). Without a running instance the service is "stopped".
    static void use_private_socket();

    explicit PcscdInstance(std::optional<VirtualReader> reader);
    ~PcscdInstance();
    PcscdInstance(const PcscdInstance&) = delete;
    PcscdInstance& operator=(const PcscdInstance&) = delete;

    /// Waits (bounded) until every reader is listed and every slot shows its card or none.
    /// On failure, the reason (with pcscd's output).
    [[nodiscard]] std::optional<std::string> wait_ready(
        std::chrono::milliseconds timeout = std::chrono::seconds(15));

    /// Reader names as pcscd lists them, slot by slot: "Virtual PCD 00 00", "Virtual PCD 00 01".
    [[nodiscard]] std::vector<std::string> reader_names() const;

  private:
    void stop();

    /// Connects to vpcd's slot ports inside the daemon's network namespace and inserts the cards.
    [[nodiscard]] std::optional<std::string> insert_cards(
        std::chrono::steady_clock::time_point deadline);

    std::vector<VirtualReader> readers_;
    std::vector<std::unique_ptr<VirtualCardSlot>> slots_;
    TempDir dir_;
    pid_t pid_ = -1;
    bool inserted_ = false;
};

}  // namespace dosario::test
