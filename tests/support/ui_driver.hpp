#pragma once
// UiDriver: the test's end of the channel to the UI driver plugin that a started program loads
// (tests/support/tools/ui_driver_plugin.cpp), with the commands it understands.

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"

namespace dosario::test {

/// @brief Listens on a Unix socket for the driver inside the program and sends it commands:
/// clicks and keys go to the real window as synthesized input, queries read what it shows.
class UiDriver {
  public:
    /// Listens on a socket in `dir`.
    explicit UiDriver(const std::filesystem::path& dir);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    /// The environment entries that make the program load the driver and connect here.
    [[nodiscard]] std::vector<std::string> environment() const;
    /// Waits for the program's driver to connect.
    [[nodiscard]] bool accept(std::chrono::milliseconds limit);

    /// Sends one command (its fields) and gives the answer's value or its error.
    Result<std::string> command(std::initializer_list<std::string_view> fields);

    /// True when an item matching `selector` ("name=…", "text=…") is shown.
    [[nodiscard]] bool visible(std::string_view selector);
    /// Waits until `selector` is shown (or, with `shown` false, no longer shown).
    [[nodiscard]] bool wait_visible(std::string_view selector, bool shown = true,
                                    std::chrono::milliseconds limit = std::chrono::seconds(30));
    /// Waits until `property` of `selector` ("root": the window) reads `value`.
    [[nodiscard]] bool wait_property(std::string_view selector, std::string_view property,
                                     std::string_view value,
                                     std::chrono::milliseconds limit = std::chrono::seconds(30));
    /// Waits for `selector` and clicks it.
    Result<void> click(std::string_view selector);
    /// Types `text` into the focused item.
    Result<void> type(std::string_view text);
    /// Presses a key: "Return", "Tab", "Escape" or "Ctrl+A" (select all).
    Result<void> key(std::string_view name);

  private:
    std::filesystem::path path_;
    int listener_ = -1;
    int connection_ = -1;
};

}  // namespace dosario::test
