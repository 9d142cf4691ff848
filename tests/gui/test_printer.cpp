// Receipt-printer test print: exact ESC/POS bytes over a pseudo-terminal, line settings, errors.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "gui/devices/printer.hpp"
#include "support/captured_log.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui::devices;
using dosario::Error;
using dosario::Result;
using dosario::test::CapturedLog;

namespace {

/// @brief A pseudo-terminal: the printer side is the slave path, the test reads the master.
class Pty {
  public:
    // Any failure leaves holder_ at -1, which ok() reports, so tests assert ok() before using the
    // path. The slave can be opened only after grantpt and unlockpt, and O_NOCTTY keeps it from
    // becoming the test's controlling terminal.
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        // ptsname returns a static buffer that a later call may overwrite, so the name is copied
        // at once.
        slave_path_ = ::ptsname(master_);
        // Held open so that the line keeps its settings after the printer closes its end.
        holder_ = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Pty() {
        close_master();
        if (holder_ >= 0) ::close(holder_);
    }
    [[nodiscard]] bool ok() const { return master_ >= 0 && holder_ >= 0; }
    [[nodiscard]] const std::string& path() const { return slave_path_; }
    [[nodiscard]] int master() const { return master_; }
    void close_master() {
        if (master_ >= 0) ::close(master_);
        // Marks the descriptor as gone. A test may hang up early, and the destructor would
        // otherwise close the same number again, which by then could belong to another file.
        master_ = -1;
    }

    /// Everything written to the slave, waiting briefly for more.
    [[nodiscard]] std::string drain() const {
        std::string out;
        char buf[512];
        // Normally ends after 50 ms of silence. The bound of 100 reads of at most 512 bytes stops
        // it after 51,200 bytes if the writer keeps going.
        for (int i = 0; i < 100; ++i) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) break;
            const auto n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

  private:
    int master_ = -1;
    int holder_ = -1;
    std::string slave_path_;
};

// Builds the receipt independently of the printer code, so a change to a single byte shows up. ESC
// @ initializes the printer, ESC d 1 prints and feeds one line, and ESC E switches emphasis on and
// off.
std::string expected_receipt(const std::string& date_line) {
    const std::string esc_d1 = "\x1B\x64\x01";
    const std::string sep(32, '=');
    // The emphasis-off command ends in a zero byte. Its string is built with an explicit length of
    // 3, since conversion from a plain literal would stop at the zero and drop it.
    return std::string("\x1B\x40") + sep + esc_d1 + "\x1B\x45\x01" + "      DOSARIO APP" + esc_d1 +
           std::string("\x1B\x45\x00", 3) + sep + esc_d1 + esc_d1 + "Printer Test Successful!" +
           esc_d1 + esc_d1 + date_line + esc_d1 + esc_d1 + sep + esc_d1 + esc_d1;
}

/// @brief A serial port that records writes and fails where told.
class FakePort final : public SerialPort {
  public:
    // The sink is borrowed and must outlive the port. It belongs to the caller so that the bytes
    // can still be read once the port is gone.
    FakePort(std::string* sink, bool fail_write, bool fail_flush)
        : sink_(sink), fail_write_(fail_write), fail_flush_(fail_flush) {}
    Result<void> write_all(std::span<const std::uint8_t> bytes) override {
        // Fails before anything is appended, so a failed write leaves the sink as it was.
        if (fail_write_) return Error{"Serial write failed: Operation timed out"};
        sink_->append(bytes.begin(), bytes.end());
        return dosario::success();
    }
    Result<void> flush() override {
        if (fail_flush_) return Error{"Serial flush failed: Input/output error"};
        return dosario::success();
    }

  private:
    std::string* sink_;
    bool fail_write_;
    bool fail_flush_;
};

// Passed in as the clock to make the date line predictable. Month, day, hour, minute and second
// are all below ten, so missing zero padding would show.
std::time_t fixed_clock() {
    return 1741338301;
}  // 2025-03-07 09:05:01 UTC

}  // namespace

TEST(Printer, PrintsTheExactReceiptAt9600_8N1) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    // tzset has to follow the change of TZ, so that the C library uses the new zone when the
    // receipt's time is converted.
    dosario::test::ScopedEnv tz("TZ", "UTC");
    ::tzset();
    CapturedLog log;

    auto r = printer_test(pty.path(), open_serial_port, fixed_clock);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(pty.drain(), expected_receipt("Date: 2025-03-07 09:05:01"));

    // Termios requests on the master act on the slave: the line kept the printer's settings.
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.master(), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), B9600);
    EXPECT_EQ(::cfgetispeed(&tio), B9600);
    // CSIZE masks a field of several bits, so the character size is compared as a whole rather
    // than tested as one flag.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // No parity and one stop bit complete 8N1, and hardware flow control is off too. The next
    // check does the same for software flow control.
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);  // bytes leave untranslated

    EXPECT_EQ(log.messages("dosario_gui::printer", spdlog::level::info),
              (std::vector<std::string>{"Connecting to printer at " + pty.path(),
                                        "Test print completed successfully"}));
}

TEST(Printer, DateLineUsesLocalTimeZeroPadded) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    // POSIX zone strings count hours west of Greenwich as positive, so EST5 is five hours behind
    // UTC and 09:05:01 becomes 04:05:01.
    dosario::test::ScopedEnv tz("TZ", "EST5");  // UTC-5, no daylight saving
    ::tzset();
    auto r = printer_test(pty.path(), open_serial_port, fixed_clock);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(pty.drain(), expected_receipt("Date: 2025-03-07 04:05:01"));
    dosario::test::ScopedEnv utc("TZ", "UTC");
    ::tzset();

    // The real clock gives the same layout.
    const auto before = std::time(nullptr);
    // Leaves out the opener and the clock, so the defaults are exercised as well.
    ASSERT_TRUE(printer_test(pty.path()).ok());
    const auto after = std::time(nullptr);
    const std::string got = pty.drain();
    bool matched = false;
    // The clock may tick while printing, so each second from before to after is a candidate. If
    // they read 10 and 11, a receipt stamped with either one passes.
    for (auto t = before; t <= after; ++t) {
        char text[32];
        std::tm tm{};
        ::localtime_r(&t, &tm);
        std::strftime(text, sizeof text, "Date: %Y-%m-%d %H:%M:%S", &tm);
        matched = matched || got == expected_receipt(text);
    }
    EXPECT_TRUE(matched) << got;
}

TEST(Printer, OpenFailures) {
    dosario::test::TempDir dir;
    dosario::test::write_file(dir / "not-a-tty", "x");
    // Three different obstacles: nothing at the path, a regular file that is no terminal, and a
    // directory. The caller gets the same message for each, with the path in it.
    const std::string paths[] = {(dir / "missing").string(), (dir / "not-a-tty").string(),
                                 dir.path().string()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        CapturedLog log;
        auto r = printer_test(path);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, "Failed to open serial port: " + path);
        // The connecting line is logged before the port is opened, so it appears even when opening
        // fails, and no success line follows.
        EXPECT_EQ(log.messages("dosario_gui::printer", spdlog::level::info),
                  (std::vector<std::string>{"Connecting to printer at " + path}));
    }
}

TEST(Printer, FailuresOfThePrintStep) {
    struct Case {
        bool fail_write;
        bool fail_flush;
    };
    // One case fails while writing, the other only at the flush, after the bytes were accepted.
    // Both must count as a failed print.
    for (const auto c : {Case{true, false}, Case{false, true}}) {
        std::string sent;
        const SerialOpener open =
            [&](const std::string&,
                const SerialSettings& s) -> Result<std::unique_ptr<SerialPort>> {
            // The fake opener is also where the requested settings can be seen: 9600 baud and a
            // timeout of 5 seconds.
            EXPECT_EQ(s.baud_rate, 9600u);
            EXPECT_EQ(s.timeout, std::chrono::seconds(5));
            return std::unique_ptr<SerialPort>(
                std::make_unique<FakePort>(&sent, c.fail_write, c.fail_flush));
        };
        CapturedLog log;
        auto r = printer_test("/dev/fake", open, fixed_clock);
        ASSERT_FALSE(r.ok());
        // The port's own error text is replaced by this general one.
        EXPECT_EQ(r.error().message, "Failed to print");
        // The single info message is the connecting line; a second would mean that success had
        // been logged.
        EXPECT_EQ(log.messages("dosario_gui::printer", spdlog::level::info).size(), 1u);
    }
}

TEST(Printer, DeviceThatVanishesAfterOpening) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    // The far end hangs up between opening and printing: the write fails, nothing hangs.
    const SerialOpener open = [&](const std::string& path, const SerialSettings& s) {
        // The real opener runs first, so opening succeeds. Closing the master then hangs up the
        // line, even though the fixture still holds its own slave descriptor.
        auto port = open_serial_port(path, s);
        pty.close_master();
        return port;
    };
    const auto start = std::chrono::steady_clock::now();
    auto r = printer_test(pty.path(), open, fixed_clock);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "Failed to print");
    // Five seconds is also the port's timeout, so finishing sooner shows that the hang-up itself
    // ended the write.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
