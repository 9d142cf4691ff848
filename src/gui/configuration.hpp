#pragma once
// Settings file `config.yaml` in the configuration folder: records, location, load and save.

#include <chrono>
#include <filesystem>
#include <memory>
#include <shared_mutex>
#include <string>

#include "gui/uuid.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief The client's settings, in the order they are written.
struct ApplicationSettings {
    std::string url;   ///< server base address, verbatim
    Uuid pharmacy_id;  ///< the workstation's pharmacy
    std::chrono::milliseconds request_timeout_millis{5000};
    std::string prescription_db_path;  ///< read-only medicines database
    friend bool operator==(const ApplicationSettings&, const ApplicationSettings&) = default;
};

/// @brief The longest request time-out, 2^31 - 1 ms (24 days, 20 hours): the most that the HTTP
/// library's time limits hold on every platform (a `long` count of milliseconds); past it (near
/// the top of a 64-bit `long`) its deadlines overflow and every request fails at once.
inline constexpr std::chrono::milliseconds kMaxRequestTimeout{2147483647};

/// @brief The shortest request time-out, 1 ms: the HTTP library takes 0 as no time limit at all.
inline constexpr std::chrono::milliseconds kMinRequestTimeout{1};

/// Whether `timeout` can be the request time-out: from kMinRequestTimeout to kMaxRequestTimeout.
/// The settings check and the HTTP client both ask this, so that a time-out the settings take is
/// one the client can be built with. The error says what is wrong, starting with the value.
[[nodiscard]] Result<void> check_request_timeout(std::chrono::milliseconds timeout);

/// @brief Root record of the settings file.
struct Settings {
    ApplicationSettings application;
    friend bool operator==(const Settings&, const Settings&) = default;
};

/// @brief The loaded settings, shared read-only by the running program.
class SharedSettings final {
  public:
    explicit SharedSettings(ApplicationSettings value) : value_(std::move(value)) {}
    /// A copy of the settings, taken under the read lock.
    [[nodiscard]] ApplicationSettings read() const {
        std::shared_lock lock(mutex_);
        return value_;
    }

  private:
    mutable std::shared_mutex mutex_;
    ApplicationSettings value_;
};

/// @brief The configuration folder, or an error when no home folder can be found.
[[nodiscard]] Result<std::filesystem::path> try_config_dir();
/// @brief The configuration folder; ends the program with "Failed to determine HOME directory".
[[nodiscard]] std::filesystem::path config_dir();
/// @brief "prescriptions.db" in ".dosario" under the home folder ("." without one), as text.
[[nodiscard]] std::string default_prescription_db_path();

/// @brief Parses settings text as found in `config.yaml`.
[[nodiscard]] Result<Settings> parse_settings(std::string_view yaml_text);
/// @brief Writes settings in the file's layout.
[[nodiscard]] Result<std::string> serialize_settings(const Settings& settings);

/// @brief Reads and checks `config.yaml` in the configuration folder.
[[nodiscard]] Result<Settings> load_settings();
/// @brief Writes `config.yaml`, creating the folder (0700) when missing. The file is replaced
/// atomically, so a failed save leaves the earlier file whole. It is written 0644, or with the
/// earlier file's mode where that was stricter. An earlier file that does not load is first
/// kept beside it as `config.yaml.unreadable-<UTC date and time>` (logged).
Result<void> save_settings(const Settings& settings);

}  // namespace dosario::gui
