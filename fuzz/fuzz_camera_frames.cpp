// Camera frames: any bytes as a frame of any pixel format and camera mode. The first byte picks
// the format, the next four give the mode's width and height (16-bit little-endian each), the
// rest are the frame's bytes. A decoded picture always has the mode's size, within the largest
// mode accepted, and the raw formats convert pixel by pixel as their definitions say.

#include <cstdint>
#include <iterator>

#include "fuzz/fuzz_target.hpp"
#include "gui/biometrics/camera.hpp"

namespace {

using dosario::gui::PixelFormat;

constexpr PixelFormat kFormats[] = {PixelFormat::Mjpeg, PixelFormat::Yuyv,   PixelFormat::Nv12,
                                    PixelFormat::Gray,  PixelFormat::RawRgb, PixelFormat::RawBgr,
                                    PixelFormat::Other};

std::uint8_t clamp(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

/// One pixel by BT.601 limited range, computed on its own.
void expect_bt601(const std::uint8_t* rgb, int y, int u, int v) {
    const int c = 298 * (y - 16) + 128;
    FUZZ_CHECK(rgb[0] == clamp((c + 409 * (v - 128)) >> 8));
    FUZZ_CHECK(rgb[1] == clamp((c - 100 * (u - 128) - 208 * (v - 128)) >> 8));
    FUZZ_CHECK(rgb[2] == clamp((c + 516 * (u - 128)) >> 8));
}

}  // namespace

DOSARIO_FUZZ_TARGET(camera_frames) {
    dosario::fuzz::check_log_lines();
    if (input.size() < 5) return;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(input[i]); };
    dosario::gui::FrameBuffer frame;
    frame.format = kFormats[byte(0) % std::size(kFormats)];
    frame.width = static_cast<std::uint32_t>(byte(1) | (byte(2) << 8));
    frame.height = static_cast<std::uint32_t>(byte(3) | (byte(4) << 8));
    frame.bytes.assign(input.begin() + 5, input.end());

    const auto decoded = dosario::gui::decode_to_rgb(frame);
    if (!decoded) {
        FUZZ_CHECK(!decoded.error().message.empty());
        return;
    }
    const std::size_t w = frame.width;
    const std::size_t h = frame.height;
    const std::size_t pixels = w * h;
    FUZZ_CHECK(decoded->width == frame.width && decoded->height == frame.height);
    FUZZ_CHECK(pixels > 0 && pixels <= dosario::gui::kMaxFramePixels);
    FUZZ_CHECK(decoded->pixels.size() == pixels * 3);
    FUZZ_CHECK(frame.format != PixelFormat::Other);

    const auto& in = frame.bytes;
    const std::uint8_t* out = decoded->pixels.data();
    switch (frame.format) {
        case PixelFormat::Gray:
            for (std::size_t i = 0; i < pixels; ++i) {
                FUZZ_CHECK(out[i * 3] == in[i] && out[i * 3 + 1] == in[i] &&
                           out[i * 3 + 2] == in[i]);
            }
            break;
        case PixelFormat::RawRgb:
        case PixelFormat::RawBgr: {
            const bool bgr = frame.format == PixelFormat::RawBgr;
            for (std::size_t i = 0; i < pixels * 3; i += 3) {
                FUZZ_CHECK(out[i] == in[bgr ? i + 2 : i] && out[i + 1] == in[i + 1] &&
                           out[i + 2] == in[bgr ? i : i + 2]);
            }
            break;
        }
        case PixelFormat::Yuyv:
            for (std::size_t row = 0; row < h; ++row) {
                for (std::size_t x = 0; x < w; ++x) {
                    const std::uint8_t* pair = &in[(row * w + x / 2 * 2) * 2];
                    expect_bt601(out + (row * w + x) * 3, pair[x % 2 * 2], pair[1], pair[3]);
                }
            }
            break;
        case PixelFormat::Nv12:
            for (std::size_t row = 0; row < h; ++row) {
                for (std::size_t x = 0; x < w; ++x) {
                    const std::uint8_t* uv = &in[pixels + row / 2 * w + x / 2 * 2];
                    expect_bt601(out + (row * w + x) * 3, in[row * w + x], uv[0], uv[1]);
                }
            }
            break;
        case PixelFormat::Mjpeg:
        case PixelFormat::Other:
            break;
    }
}
