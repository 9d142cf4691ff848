#include "gui/devices/serial_port.hpp"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace dosario::gui::devices {
namespace {

using Clock = std::chrono::steady_clock;

Error errno_error(const char* action, int err) {
    return Error{std::string(action) + ": " + std::strerror(err)};
}

speed_t speed_for(unsigned baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

/// @brief A termios device opened non-blocking; writes wait with poll() up to the time-out.
class TermiosPort final : public SerialPort {
  public:
    TermiosPort(int fd, std::chrono::milliseconds timeout) : fd_(fd), timeout_(timeout) {}
    ~TermiosPort() override { ::close(fd_); }
    TermiosPort(const TermiosPort&) = delete;
    TermiosPort& operator=(const TermiosPort&) = delete;

    Result<void> write_all(std::span<const std::uint8_t> bytes) override {
        const auto deadline = Clock::now() + timeout_;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                return errno_error("Serial write failed", errno);
            }
            if (auto waited = wait_writable(deadline); !waited) return waited;
        }
        return success();
    }

    Result<void> flush() override {
        // Polls the output queue rather than blocking in tcdrain(), so that a device that
        // stops taking bytes cannot hold the caller past the time-out.
        const auto deadline = Clock::now() + timeout_;
        while (true) {
            int pending = 0;
            if (::ioctl(fd_, TIOCOUTQ, &pending) != 0) {
                if (::tcdrain(fd_) != 0) return errno_error("Serial flush failed", errno);
                return success();
            }
            if (pending <= 0) return success();
            if (Clock::now() >= deadline) return Error{"Serial flush failed: Operation timed out"};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

  private:
    Result<void> wait_writable(Clock::time_point deadline) {
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return Error{"Serial write failed: Operation timed out"};
            pollfd p{fd_, POLLOUT, 0};
            const int r = ::poll(&p, 1, static_cast<int>(left.count()));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return errno_error("Serial write failed", errno);
            if (r == 0) return Error{"Serial write failed: Operation timed out"};
            if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (p.revents & POLLOUT) == 0) {
                return Error{"Serial write failed: device disconnected"};
            }
            return success();
        }
    }

    int fd_;
    std::chrono::milliseconds timeout_;
};

}  // namespace

Result<std::unique_ptr<SerialPort>> open_serial_port(const std::string& path,
                                                     const SerialSettings& settings) {
    const speed_t speed = speed_for(settings.baud_rate);
    if (speed == B0) return Error{"Unsupported baud rate " + std::to_string(settings.baud_rate)};
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno_error("Cannot open device", errno);
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        const int err = errno;
        ::close(fd);
        return errno_error("Not a serial device", err);
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int err = errno;
        ::close(fd);
        return errno_error("Cannot configure device", err);
    }
    return std::unique_ptr<SerialPort>(std::make_unique<TermiosPort>(fd, settings.timeout));
}

}  // namespace dosario::gui::devices
