#include "gui/biometrics/camera.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include <turbojpeg.h>

#include "gui/utf8.hpp"

namespace dosario::gui {

Result<CameraFormat> choose_format(const std::vector<CameraFormat>& formats) {
    if (formats.empty()) return Error{"the camera offers no formats"};
    double best_fps = 0;
    for (const auto& f : formats) best_fps = std::max(best_fps, f.fps);
    std::optional<CameraFormat> chosen;
    for (const auto& f : formats) {
        if (f.fps != best_fps) continue;
        if (f.format == PixelFormat::Gray || f.format == PixelFormat::Other) continue;
        if (!chosen || f.width > chosen->width ||
            (f.width == chosen->width && f.height >= chosen->height)) {
            chosen = f;
        }
    }
    if (!chosen) {
        return Error{"no MJPEG, YUYV, NV12, RGB or BGR format at the highest frame rate (" +
                     std::to_string(best_fps) + " fps)"};
    }
    return *chosen;
}

std::uint32_t parse_camera_index(const char* text) {
    if (text == nullptr) return 0;
    std::string_view s(text);
    if (!is_valid_utf8(s)) return 0;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return 0;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > 0xFFFFFFFFull) return 0;
    }
    return static_cast<std::uint32_t>(v);
}

std::uint32_t camera_index() { return parse_camera_index(std::getenv("DOSARIO_CAMERA_INDEX")); }

namespace {

/// Coefficient tables of the BT.601 conversion: C = Y - 16, D = U - 128, E = V - 128.
struct Tables {
    std::array<int, 256> y{};   // 298 C + 128
    std::array<int, 256> rv{};  // 409 E
    std::array<int, 256> gu{};  // -100 D
    std::array<int, 256> gv{};  // -208 E
    std::array<int, 256> bu{};  // 516 D
    Tables() {
        for (int i = 0; i < 256; ++i) {
            y[i] = 298 * (i - 16) + 128;
            rv[i] = 409 * (i - 128);
            gu[i] = -100 * (i - 128);
            gv[i] = -208 * (i - 128);
            bu[i] = 516 * (i - 128);
        }
    }
};
const Tables& tables() {
    static const Tables t;
    return t;
}

inline std::uint8_t clamp8(int v) {
    v >>= 8;
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline void put(std::uint8_t* o, int y, int r, int g, int b) {
    o[0] = clamp8(y + r);
    o[1] = clamp8(y + g);
    o[2] = clamp8(y + b);
}

}  // namespace

void yuyv_to_rgb(const std::uint8_t* in, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* out) {
    const auto& t = tables();
    const std::size_t pairs = static_cast<std::size_t>(width) * height / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint8_t* p = in + i * 4;
        std::uint8_t* o = out + i * 6;
        const int r = t.rv[p[3]], g = t.gu[p[1]] + t.gv[p[3]], b = t.bu[p[1]];
        put(o, t.y[p[0]], r, g, b);
        put(o + 3, t.y[p[2]], r, g, b);
    }
}

void nv12_to_rgb(const std::uint8_t* in, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* out) {
    const auto& t = tables();
    const std::uint8_t* uv_plane = in + static_cast<std::size_t>(width) * height;
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::uint8_t* yl = in + static_cast<std::size_t>(row) * width;
        const std::uint8_t* uv = uv_plane + static_cast<std::size_t>(row / 2) * width;
        std::uint8_t* o = out + static_cast<std::size_t>(row) * width * 3;
        for (std::uint32_t x = 0; x < width; x += 2) {
            const int u = uv[x], v = uv[x + 1];
            const int r = t.rv[v], g = t.gu[u] + t.gv[v], b = t.bu[u];
            put(o + x * 3, t.y[yl[x]], r, g, b);
            put(o + x * 3 + 3, t.y[yl[x + 1]], r, g, b);
        }
    }
}

Result<RgbFrame> decode_to_rgb(const FrameBuffer& f) {
    const std::size_t pixels = static_cast<std::size_t>(f.width) * f.height;
    RgbFrame out{f.width, f.height, {}};
    switch (f.format) {
        case PixelFormat::Mjpeg: {
            std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
            if (!tj) return Error{"cannot start the JPEG decoder"};
            int w = 0, h = 0, sub = 0, cs = 0;
            if (f.bytes.empty() ||
                tjDecompressHeader3(tj.get(), f.bytes.data(), static_cast<unsigned long>(f.bytes.size()),
                                    &w, &h, &sub, &cs) != 0) {
                return Error{std::string("invalid JPEG frame: ") + tjGetErrorStr2(tj.get())};
            }
            out.width = static_cast<std::uint32_t>(w);
            out.height = static_cast<std::uint32_t>(h);
            out.pixels.resize(static_cast<std::size_t>(w) * h * 3);
            if (tjDecompress2(tj.get(), f.bytes.data(), static_cast<unsigned long>(f.bytes.size()),
                              out.pixels.data(), w, 0, h, TJPF_RGB, 0) != 0 &&
                tjGetErrorCode(tj.get()) == TJERR_FATAL) {
                return Error{std::string("invalid JPEG frame: ") + tjGetErrorStr2(tj.get())};
            }
            return out;
        }
        case PixelFormat::Yuyv:
            if (f.width % 2 != 0 || f.bytes.size() % 4 != 0 || f.bytes.size() < pixels * 2) {
                return Error{"YUYV frame of " + std::to_string(f.bytes.size()) + " bytes for " +
                             std::to_string(f.width) + "x" + std::to_string(f.height)};
            }
            out.pixels.resize(pixels * 3);
            yuyv_to_rgb(f.bytes.data(), f.width, f.height, out.pixels.data());
            return out;
        case PixelFormat::Nv12:
            if (f.width % 2 != 0 || f.height % 2 != 0 || f.bytes.size() != pixels * 3 / 2) {
                return Error{"NV12 frame of " + std::to_string(f.bytes.size()) + " bytes for " +
                             std::to_string(f.width) + "x" + std::to_string(f.height)};
            }
            out.pixels.resize(pixels * 3);
            nv12_to_rgb(f.bytes.data(), f.width, f.height, out.pixels.data());
            return out;
        case PixelFormat::Gray:
            if (f.bytes.size() < pixels) return Error{"greyscale frame too short"};
            out.pixels.resize(pixels * 3);
            for (std::size_t i = 0; i < pixels; ++i) {
                out.pixels[i * 3] = out.pixels[i * 3 + 1] = out.pixels[i * 3 + 2] = f.bytes[i];
            }
            return out;
        case PixelFormat::RawRgb:
            if (f.bytes.size() < pixels * 3) return Error{"RGB frame too short"};
            out.pixels.assign(f.bytes.begin(), f.bytes.begin() + static_cast<std::ptrdiff_t>(pixels * 3));
            return out;
        case PixelFormat::RawBgr:
            if (f.bytes.size() < pixels * 3) return Error{"BGR frame too short"};
            out.pixels.resize(pixels * 3);
            for (std::size_t i = 0; i < pixels; ++i) {
                out.pixels[i * 3] = f.bytes[i * 3 + 2];
                out.pixels[i * 3 + 1] = f.bytes[i * 3 + 1];
                out.pixels[i * 3 + 2] = f.bytes[i * 3];
            }
            return out;
        case PixelFormat::Other:
            break;
    }
    return Error{"unsupported pixel format"};
}

}  // namespace dosario::gui
