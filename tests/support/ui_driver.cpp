#include "support/ui_driver.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace dosario::test {
namespace {

using Clock = std::chrono::steady_clock;

/// Longest wait for one answer; the driver answers at once unless the program hangs.
constexpr std::chrono::seconds kAnswerLimit{30};

bool wait_readable(int fd, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r > 0) return true;
        if (r == 0) return false;
    }
}

}  // namespace

UiDriver::UiDriver(const std::filesystem::path& dir) : path_(dir / "ui-driver.sock") {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string p = path_.string();
    if (listener_ < 0 || p.size() >= sizeof addr.sun_path) return;
    std::copy(p.begin(), p.end(), addr.sun_path);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 1) != 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

UiDriver::~UiDriver() {
    if (connection_ >= 0) ::close(connection_);
    if (listener_ >= 0) ::close(listener_);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::vector<std::string> UiDriver::environment() const {
    return {"QT_PLUGIN_PATH=" DOSARIO_BINARY_DIR "/test-plugins",
            "QT_QPA_GENERIC_PLUGINS=dosarioUiDriver:" + path_.string()};
}

bool UiDriver::accept(std::chrono::milliseconds limit) {
    if (listener_ < 0) return false;
    if (!wait_readable(listener_, Clock::now() + limit)) return false;
    // A program started again connects anew; the channel to the one before has ended.
    if (connection_ >= 0) ::close(connection_);
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return connection_ >= 0;
}

Result<std::string> UiDriver::command(std::initializer_list<std::string_view> fields) {
    if (connection_ < 0) return Error{"the driver is not connected"};
    std::string line;
    for (auto f : fields) {
        if (!line.empty()) line += '\t';
        line += f;
    }
    line += '\n';
    if (::send(connection_, line.data(), line.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(line.size())) {
        return Error{"the driver has gone"};
    }
    std::string answer;
    const auto deadline = Clock::now() + kAnswerLimit;
    while (answer.find('\n') == std::string::npos) {
        if (!wait_readable(connection_, deadline)) return Error{"no answer from the driver"};
        char buf[1024];
        const auto n = ::read(connection_, buf, sizeof buf);
        if (n <= 0) return Error{"the driver has gone"};
        answer.append(buf, static_cast<std::size_t>(n));
    }
    answer.resize(answer.find('\n'));
    const auto tab = answer.find('\t');
    const std::string status = answer.substr(0, tab);
    std::string value = tab == std::string::npos ? "" : answer.substr(tab + 1);
    if (status != "ok") return Error{value};
    return value;
}

bool UiDriver::visible(std::string_view selector) {
    auto v = command({"visible", selector});
    return v && *v == "1";
}

bool UiDriver::wait_visible(std::string_view selector, bool shown,
                            std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        if (visible(selector) == shown) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return false;
}

bool UiDriver::wait_property(std::string_view selector, std::string_view property,
                             std::string_view value, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        auto v = command({"get", selector, property});
        if (v && *v == value) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < deadline);
    return false;
}

Result<void> UiDriver::click(std::string_view selector) {
    if (!wait_visible(selector)) return Error{"not shown: " + std::string(selector)};
    auto r = command({"click", selector});
    if (!r) return r.error();
    return success();
}

Result<void> UiDriver::type(std::string_view text) {
    auto r = command({"type", text});
    if (!r) return r.error();
    return success();
}

Result<void> UiDriver::key(std::string_view name) {
    auto r = command({"key", name});
    if (!r) return r.error();
    return success();
}

}  // namespace dosario::test
