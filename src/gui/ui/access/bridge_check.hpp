#pragma once
// Failures of the UI bridge: a name the facades use that the QML object does not have.

#include <cstdint>
#include <string>
#include <string_view>

class QObject;

namespace dosario::gui {

/// @brief Logs a bridge failure once per call as an error ("UI bridge: <object> <what> '<name>'")
/// and counts it, so that tests fail on any. `object` may be null.
void report_bridge_failure(const QObject* object, std::string_view what, std::string_view name);
/// Same, for a failure that names no object.
void report_bridge_failure(std::string_view what, std::string_view name);

/// @brief How many bridge failures this process has reported.
[[nodiscard]] std::uint64_t bridge_failure_count() noexcept;

/// @brief The QML type name of an object ("OrderingState", "AppWindow"), else its class name.
[[nodiscard]] std::string qml_type_name(const QObject* object);

}  // namespace dosario::gui
