#include "gui/devices/printer.hpp"

#include <ctime>

#include "gui/devices/escpos.hpp"
#include "model/log.hpp"

namespace dosario::gui::devices {
namespace {

constexpr unsigned kLineWidth = 42;
constexpr const char* kSeparator = "================================";

std::shared_ptr<spdlog::logger> printer_log() {
    return log::get("dosario_gui::printer");
}

/// The step's own message; the printer facility's reason only goes to the debug log.
Result<void> step(Result<void> outcome, const char* message) {
    if (outcome) return outcome;
    DLOG_DEBUG(printer_log(), "{}: {}", message, outcome.error().message);
    return Error{message};
}

Result<std::string> timestamp_line(std::time_t now) {
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return Error{"Local time unavailable"};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return Error{"Cannot format the local time"};
    }
    return std::string("Date: ") + text;
}

Result<void> write_timestamp(EscPos& printer, std::time_t now) {
    auto line = timestamp_line(now);
    if (!line) return line.error();
    return printer.write_line(*line);
}

}  // namespace

SerialSettings printer_serial_settings() {
    SerialSettings s;
    s.baud_rate = 9600;
    s.timeout = std::chrono::seconds(5);
    return s;
}

Result<void> printer_test(const std::string& port) {
    return printer_test(port, open_serial_port, [] { return std::time(nullptr); });
}

Result<void> printer_test(const std::string& port, const SerialOpener& open,
                          const std::function<std::time_t()>& now) {
    auto log = printer_log();
    DLOG_INFO(log, "Connecting to printer at {}", port);
    auto serial = open(port, printer_serial_settings());
    if (!serial) {
        DLOG_DEBUG(log, "Serial port error at {}: {}", port, serial.error().message);
        return Error{"Failed to open serial port: " + port};
    }

    EscPos printer(kLineWidth);
    const struct {
        std::function<Result<void>()> run;
        const char* message;
    } steps[] = {
        {[&] { return printer.init(); }, "Failed to initialize printer"},
        {[&] { return printer.write_line(kSeparator); }, "Failed to write separator"},
        {[&] { return printer.bold(true); }, "Failed to enable bold"},
        {[&] { return printer.write_line("      DOSARIO APP"); }, "Failed to write title"},
        {[&] { return printer.bold(false); }, "Failed to disable bold"},
        {[&] { return printer.write_line(kSeparator); }, "Failed to write separator"},
        {[&] { return printer.write_line(""); }, "Failed to write empty line"},
        {[&] { return printer.write_line("Printer Test Successful!"); },
         "Failed to write test message"},
        {[&] { return printer.write_line(""); }, "Failed to write empty line"},
        {[&] { return write_timestamp(printer, now()); }, "Failed to write timestamp"},
        {[&] { return printer.write_line(""); }, "Failed to write empty line"},
        {[&] { return printer.write_line(kSeparator); }, "Failed to write separator"},
        {[&] { return printer.feed(1); }, "Failed to feed paper"},
        {[&] { return printer.print(**serial); }, "Failed to print"},
    };
    for (const auto& s : steps) {
        if (auto done = step(s.run(), s.message); !done) return done;
    }
    DLOG_INFO(log, "Test print completed successfully");
    return success();
}

}  // namespace dosario::gui::devices
