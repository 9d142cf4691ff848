#pragma once
// Tests fail when the UI bridge reports a name the QML does not have, unless they expect it.

#include <cstdint>

namespace dosario::test {

/// @brief Bridge failures in the running test are expected (tests of the check itself).
class AllowBridgeFailures {
  public:
    AllowBridgeFailures();
    ~AllowBridgeFailures();
    AllowBridgeFailures(const AllowBridgeFailures&) = delete;
    AllowBridgeFailures& operator=(const AllowBridgeFailures&) = delete;
};

/// @brief Installs the listener that fails the program when a test caused an unexpected bridge
/// failure. Called once from the test entry.
void install_bridge_failure_listener();

/// @brief Whether any test caused an unexpected bridge failure.
[[nodiscard]] bool had_unexpected_bridge_failures();

}  // namespace dosario::test
