/*
 * Chooses a capture format, reads the camera number from the environment and turns camera frames
 * into packed RGB, three bytes per pixel. Frames enter through decode_to_rgb, which checks the
 * dimensions, then the data against the pixel format, before any conversion. The YUYV and NV12
 * converters check nothing themselves, so a direct caller must supply even dimensions where the
 * format needs them and large enough buffers. Both fill planar chroma rows and share one row
 * conversion. Running out of memory during decoding is returned as an error, like a malformed
 * frame.
 */
#include "gui/biometrics/camera.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <turbojpeg.h>

#include "gui/utf8.hpp"

namespace dosario::gui {

// Frame rate comes first, then width, then height: at equal rates 1920x1080 beats 1600x1200.
Result<CameraFormat> choose_format(const std::vector<CameraFormat>& formats) {
    if (formats.empty()) return Error{"the camera offers no formats"};
    double best_fps = 0;
    // Formats that cannot be chosen count here too. If greyscale alone reaches 60 fps and MJPEG
    // stops at 30, the result is an error, not the MJPEG mode.
    for (const auto& f : formats) best_fps = std::max(best_fps, f.fps);
    std::optional<CameraFormat> chosen;
    for (const auto& f : formats) {
        // Exact comparison works because best_fps is a copy of one of these values, not a computed
        // one.
        if (f.fps != best_fps) continue;
        if (f.format == PixelFormat::Gray || f.format == PixelFormat::Other) continue;
        // The >= on height lets the later entry win between two of equal size, so the order of the
        // list matters.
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

// Whatever is not a plain decimal number within 32 bits gives camera 0: "+2" gives 2, but "-1", "
// 1" and "4294967296" give 0.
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
        // Testing after each digit keeps v below 2^32 before the next multiplication, so the
        // 64-bit value cannot wrap however long the text is.
        if (v > 0xFFFFFFFFull) return 0;
    }
    return static_cast<std::uint32_t>(v);
}

std::uint32_t camera_index() {
    return parse_camera_index(std::getenv("DOSARIO_CAMERA_INDEX"));
}

namespace {

// The pixel loops are built at -O3 whatever the build type, so that GCC vectorises them; clang
// has no per-function optimisation level and vectorises them at -O2 already.
#if defined(__clang__)
#define DOSARIO_VECTORISED
#else
#define DOSARIO_VECTORISED __attribute__((optimize("O3")))
#endif

/// One row of BT.601 limited-range conversion from planar Y, U and V rows (U, V repeated per
/// pixel), in 8-bit integer arithmetic: C = Y - 16, D = U - 128, E = V - 128, R = (298C + 409E +
/// 128) >> 8, G = (298C - 100D - 208E + 128) >> 8, B = (298C + 516D + 128) >> 8. The arithmetic
/// runs over planar rows (which the compiler vectorises), then the channels are interleaved.
DOSARIO_VECTORISED void convert_row(const std::uint8_t* __restrict y,
                                    const std::uint8_t* __restrict u,
                                    const std::uint8_t* __restrict v, std::uint32_t width,
                                    std::uint8_t* __restrict rp, std::uint8_t* __restrict gp,
                                    std::uint8_t* __restrict bp, std::uint8_t* __restrict out) {
    const std::size_t n = width;
    for (std::size_t x = 0; x < n; ++x) {
        // The rounding term 128 is added here once and serves all three channels.
        const int c = 298 * (y[x] - 16) + 128;
        const int d = u[x] - 128;
        const int e = v[x] - 128;
        // Example: Y=81, U=90, V=240 gives c=19498, d=-38, e=112. Red is 65306 >> 8 = 255, green
        // is 2 >> 8 = 0, and blue is -110 >> 8 = -1, which is clamped to 0.
        const int r = (c + 409 * e) >> 8;
        const int g = (c - 100 * d - 208 * e) >> 8;
        const int b = (c + 516 * d) >> 8;
        // The clamp is needed because input may lie outside the limited range: Y=255 with neutral
        // chroma gives 278, and Y=0 gives -19. A bare cast would wrap these to wrong colours.
        rp[x] = static_cast<std::uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
        gp[x] = static_cast<std::uint8_t>(g < 0 ? 0 : (g > 255 ? 255 : g));
        bp[x] = static_cast<std::uint8_t>(b < 0 ? 0 : (b > 255 ? 255 : b));
    }
    for (std::size_t x = 0; x < n; ++x) {
        out[x * 3] = rp[x];
        out[x * 3 + 1] = gp[x];
        out[x * 3 + 2] = bp[x];
    }
}

// Scratch rows allocated once per frame and reused for each row. The u and v rows must be filled
// before convert; luma is passed separately so that NV12 can hand over its frame row without a
// copy.
struct RowBuffers {
    std::vector<std::uint8_t> y, u, v, r, g, b;
    explicit RowBuffers(std::uint32_t width)
        : y(width), u(width), v(width), r(width), g(width), b(width) {}
    void convert(const std::uint8_t* yrow, std::uint32_t width, std::uint8_t* out) {
        convert_row(yrow, u.data(), v.data(), width, r.data(), g.data(), b.data(), out);
    }
};

}  // namespace

DOSARIO_VECTORISED void yuyv_to_rgb(const std::uint8_t* in, std::uint32_t width,
                                    std::uint32_t height, std::uint8_t* out) {
    RowBuffers rb(width);
    // Four bytes, Y0 U Y1 V, describe two pixels, so a 640-pixel row is 320 pairs in 1280 bytes.
    // With an odd width the last pixel would not be filled.
    const std::uint32_t pairs = width / 2;
    for (std::uint32_t row = 0; row < height; ++row) {
        // Widening row first keeps the offset from wrapping in 32 bits.
        const std::uint8_t* __restrict p = in + static_cast<std::size_t>(row) * width * 2;
        std::uint8_t* __restrict ry = rb.y.data();
        std::uint8_t* __restrict ru = rb.u.data();
        std::uint8_t* __restrict rv = rb.v.data();
        for (std::size_t i = 0; i < pairs; ++i) {
            ry[2 * i] = p[4 * i];
            ru[2 * i] = ru[2 * i + 1] = p[4 * i + 1];
            ry[2 * i + 1] = p[4 * i + 2];
            rv[2 * i] = rv[2 * i + 1] = p[4 * i + 3];
        }
        rb.convert(ry, width, out + static_cast<std::size_t>(row) * width * 3);
    }
}

DOSARIO_VECTORISED void nv12_to_rgb(const std::uint8_t* in, std::uint32_t width,
                                    std::uint32_t height, std::uint8_t* out) {
    RowBuffers rb(width);
    // The interleaved chroma plane follows the luma plane; at 640x480 it starts at byte 307200.
    const std::uint8_t* uv_plane = in + static_cast<std::size_t>(width) * height;
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::uint8_t* __restrict uv = uv_plane + static_cast<std::size_t>(row / 2) * width;
        // Two picture rows share one chroma row, so odd rows reuse what the row above left in rb.
        // Rows must therefore be handled in order: rows 0 and 1 use chroma row 0, rows 2 and 3 use
        // row 1.
        if (row % 2 == 0) {
            std::uint8_t* __restrict ru = rb.u.data();
            std::uint8_t* __restrict rv = rb.v.data();
            const std::size_t pairs = width / 2;
            for (std::size_t i = 0; i < pairs; ++i) {
                ru[2 * i] = ru[2 * i + 1] = uv[2 * i];
                rv[2 * i] = rv[2 * i + 1] = uv[2 * i + 1];
            }
        }
        rb.convert(in + static_cast<std::size_t>(row) * width, width,
                   out + static_cast<std::size_t>(row) * width * 3);
    }
}

namespace {

std::string size_text(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

/// A JPEG frame, decoded only when its header gives the frame's own size: the header is part of
/// the bytes the camera sent, so it must not choose how much memory the picture takes.
Result<RgbFrame> decode_jpeg(const FrameBuffer& f) {
    // The owning pointer destroys the decoder on every return path below.
    std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
    if (!tj) return Error{"cannot start the JPEG decoder"};
    int w = 0, h = 0, sub = 0, cs = 0;
    if (f.bytes.empty() ||
        tjDecompressHeader3(tj.get(), f.bytes.data(), static_cast<unsigned long>(f.bytes.size()),
                            &w, &h, &sub, &cs) != 0) {
        return Error{std::string("invalid JPEG frame: ") + tjGetErrorStr2(tj.get())};
    }
    // The sign is tested before the casts, since a negative size would turn into a large unsigned
    // one.
    if (w <= 0 || h <= 0 || static_cast<std::uint32_t>(w) != f.width ||
        static_cast<std::uint32_t>(h) != f.height) {
        return Error{"JPEG frame of " +
                     size_text(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)) +
                     " from a camera set to " + size_text(f.width, f.height)};
    }
    RgbFrame out{f.width, f.height, {}};
    // The size was already limited by decode_checked. Rows are packed without padding, which the
    // pitch of 0 in the decoder call relies on.
    out.pixels.resize(static_cast<std::size_t>(f.width) * f.height * 3);
    // A progressive JPEG may hold any number of scans, each a pass over the whole picture: more
    // than the decoder's limit (500) is refused rather than decoded for ever.
    if (tjDecompress2(tj.get(), f.bytes.data(), static_cast<unsigned long>(f.bytes.size()),
                      out.pixels.data(), w, 0, h, TJPF_RGB, TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(tj.get()) == TJERR_FATAL) {
        // Only fatal errors refuse the frame. After a mere warning, such as for damaged data the
        // decoder could work around, the picture is kept.
        return Error{std::string("invalid JPEG frame: ") + tjGetErrorStr2(tj.get())};
    }
    return out;
}

Result<RgbFrame> decode_checked(const FrameBuffer& f) {
    // Widened before multiplying, so that large dimensions do not wrap to a small count and pass
    // the limit below.
    const std::size_t pixels = static_cast<std::size_t>(f.width) * f.height;
    if (pixels == 0) return Error{"empty frame of " + size_text(f.width, f.height)};
    if (pixels > kMaxFramePixels) {
        return Error{"frame of " + size_text(f.width, f.height) +
                     " is larger than any camera mode (at most " + std::to_string(kMaxFramePixels) +
                     " pixels)"};
    }
    RgbFrame out{f.width, f.height, {}};
    switch (f.format) {
        case PixelFormat::Mjpeg:
            return decode_jpeg(f);
        case PixelFormat::Yuyv:
            // Extra bytes at the end are accepted as long as they come in whole groups of four;
            // 640x480 needs at least 614400.
            if (f.width % 2 != 0 || f.bytes.size() % 4 != 0 || f.bytes.size() < pixels * 2) {
                return Error{"YUYV frame of " + std::to_string(f.bytes.size()) + " bytes for " +
                             size_text(f.width, f.height)};
            }
            out.pixels.resize(pixels * 3);
            yuyv_to_rgb(f.bytes.data(), f.width, f.height, out.pixels.data());
            return out;
        case PixelFormat::Nv12:
            // Chroma has half the resolution in both directions, so both dimensions must be even.
            // The length must match exactly, for example 460800 bytes at 640x480, because the
            // chroma position is computed from the dimensions.
            if (f.width % 2 != 0 || f.height % 2 != 0 || f.bytes.size() != pixels * 3 / 2) {
                return Error{"NV12 frame of " + std::to_string(f.bytes.size()) + " bytes for " +
                             size_text(f.width, f.height)};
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
            // Copies just the picture; bytes beyond it are ignored.
            out.pixels.assign(f.bytes.begin(),
                              f.bytes.begin() + static_cast<std::ptrdiff_t>(pixels * 3));
            return out;
        case PixelFormat::RawBgr:
            if (f.bytes.size() < pixels * 3) return Error{"BGR frame too short"};
            out.pixels.resize(pixels * 3);
            for (std::size_t i = 0; i < pixels; ++i) {
                // Red and blue trade places, as the source stores blue first.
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

}  // namespace

Result<RgbFrame> decode_to_rgb(const FrameBuffer& f) {
    try {
        // The pixel and scratch buffers are allocated inside this call. Catching the failure here
        // lets the camera loop drop one frame and carry on, where an escaping exception would end
        // its thread.
        return decode_checked(f);
    } catch (const std::bad_alloc&) {
        return Error{"not enough memory for a frame of " + size_text(f.width, f.height)};
    }
}

}  // namespace dosario::gui
