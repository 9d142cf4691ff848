#include "support/virtual_card.hpp"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "model/hex.hpp"

namespace dosario::test {
namespace {

Bytes status(std::uint8_t sw1, std::uint8_t sw2) {
    return {sw1, sw2};
}

/// Reads exactly `n` bytes, watching `stop`; false on end of stream or stop.
bool read_exact(int fd, std::uint8_t* out, std::size_t n, const std::atomic<bool>& stop) {
    std::size_t got = 0;
    while (got < n) {
        if (stop) return false;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, 50);
        if (r < 0) return false;
        if (r == 0) continue;
        const auto k = ::recv(fd, out + got, n - got, 0);
        if (k <= 0) return false;
        got += static_cast<std::size_t>(k);
        // vpcd sends a frame's length and its body in two writes; acknowledging at once keeps
        // its second write from waiting out our delayed acknowledgement.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
    }
    return true;
}

bool send_frame(int fd, const Bytes& payload) {
    Bytes frame{static_cast<std::uint8_t>(payload.size() >> 8),
                static_cast<std::uint8_t>(payload.size() & 0xFF)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const auto k = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (k <= 0) return false;
        sent += static_cast<std::size_t>(k);
    }
    return true;
}

}  // namespace

Bytes from_hex(std::string_view hex) {
    Bytes out;
    int high = -1;
    for (const char c : hex) {
        const int v = model::hex_digit_value(c);
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

Bytes VirtualCard::respond(std::span<const std::uint8_t> apdu) {
    std::lock_guard lock(mutex_);
    received_.emplace_back(apdu.begin(), apdu.end());
    if (apdu.size() < 4) return status(0x67, 0x00);
    const auto cla = apdu[0];
    const auto ins = apdu[1];
    const auto p1 = apdu[2];
    if (ins == 0xA4) {
        if (select_classes.count(cla) == 0) return status(0x6E, 0x00);
        if (apdu.size() < 7 || apdu[4] != 2) return status(0x67, 0x00);
        const auto id = static_cast<std::uint16_t>(apdu[5] << 8 | apdu[6]);
        if (id == 0x3F00) {
            if (mf_p1.count(p1) == 0) return status(0x6A, 0x86);
            selected_ = Selected::MasterFile;
            return status(0x90, 0x00);
        }
        if (selected_ == Selected::None || files.count(id) == 0) return status(0x6A, 0x82);
        selected_ = Selected::File;
        file_ = id;
        return status(0x90, 0x00);
    }
    if (ins == 0xB0) {
        if (read_classes.count(cla) == 0) return status(0x6E, 0x00);
        const std::size_t le = apdu.size() >= 5 ? (apdu[4] == 0 ? 256 : apdu[4]) : 256;
        const Bytes* data = nullptr;
        if ((p1 & 0x80) != 0) {
            auto it = sfi_files.find(p1 & 0x1F);
            if (it == sfi_files.end()) return status(0x6A, 0x82);
            data = &it->second;
        } else {
            if (selected_ != Selected::File) return status(0x69, 0x86);
            data = &files.at(file_);
        }
        Bytes out(data->begin(), data->begin() + std::min(le, data->size()));
        out.insert(out.end(), {0x90, 0x00});
        return out;
    }
    return status(0x6D, 0x00);
}

bool VirtualCard::vanished() const {
    std::lock_guard lock(mutex_);
    return vanish_after != 0 && received_.size() >= vanish_after;
}

void VirtualCard::reset() {
    std::lock_guard lock(mutex_);
    selected_ = Selected::None;
}

std::vector<Bytes> VirtualCard::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

VirtualCardSlot::VirtualCardSlot(std::shared_ptr<VirtualCard> card, int fd)
    : card_(std::move(card)), fd_(fd) {
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    thread_ = std::thread([this] {
        serve();
        ::shutdown(fd_, SHUT_RDWR);  // vpcd sees the card leave
    });
}

VirtualCardSlot::~VirtualCardSlot() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
}

void VirtualCardSlot::serve() {
    // vpcd frames every message with a two-byte big-endian length. A one-byte message is a
    // control request: 0 power off, 1 power on, 2 reset, 4 send the ATR; anything longer is a
    // command APDU, answered with the response APDU.
    while (!stop_) {
        std::uint8_t header[2];
        if (!read_exact(fd_, header, 2, stop_)) return;
        Bytes message(static_cast<std::size_t>(header[0] << 8 | header[1]));
        if (!read_exact(fd_, message.data(), message.size(), stop_)) return;
        if (card_->vanished()) return;  // the connection closes: vpcd sees the card go
        if (message.size() == 1) {
            if (message[0] == 0x04) {
                if (!send_frame(fd_, card_->atr())) return;
            } else {
                card_->reset();
            }
            continue;
        }
        if (!send_frame(fd_, card_->respond(message))) return;
    }
}

}  // namespace dosario::test
