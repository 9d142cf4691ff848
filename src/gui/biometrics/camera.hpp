#pragma once
// Camera capture: formats, the format choice, the device index and the Camera interface.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/biometrics/frame.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief Pixel formats a camera may offer.
enum class PixelFormat { Mjpeg, Yuyv, Nv12, RawRgb, RawBgr, Gray, Other };

/// @brief One mode of a camera's format list.
struct CameraFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    double fps = 0;
    PixelFormat format = PixelFormat::Other;
    friend bool operator==(const CameraFormat&, const CameraFormat&) = default;
};

/// @brief A frame as the camera delivered it.
struct FrameBuffer {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PixelFormat format = PixelFormat::Other;
    std::vector<std::uint8_t> bytes;
};

/// @brief The mode to ask for: the highest frame rate of the list; of the modes with that rate
/// in MJPEG, YUYV, NV12, RGB or BGR, the largest (width, then height; the last of equals).
/// An error when no such mode has the highest rate.
[[nodiscard]] Result<CameraFormat> choose_format(const std::vector<CameraFormat>& formats);

/// @brief `DOSARIO_CAMERA_INDEX` as an unsigned 32-bit decimal ("+" allowed), else 0.
[[nodiscard]] std::uint32_t camera_index();
/// @brief The rule of camera_index() applied to a text (nullptr: absent).
[[nodiscard]] std::uint32_t parse_camera_index(const char* text);

/// @brief The most pixels a frame may have: 8K UHD (7680 × 4320). A larger size is no camera
/// mode but a corrupt one, and its picture alone would take over 100 MB.
inline constexpr std::size_t kMaxFramePixels = std::size_t{7680} * 4320;

/// @brief Packed RGB from any supported frame, always at the frame's own width × height; errors
/// for an empty or oversized frame, short or malformed buffers and a JPEG of another size.
[[nodiscard]] Result<RgbFrame> decode_to_rgb(const FrameBuffer& frame);

/// @brief YUYV (Y0 U Y1 V) to RGB by BT.601 limited range in 8-bit integer arithmetic; `width`
/// even; `out` holds width × height × 3 bytes.
void yuyv_to_rgb(const std::uint8_t* in, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* out);
/// @brief NV12 (Y plane, then interleaved U V at half resolution) to RGB; even width and height.
void nv12_to_rgb(const std::uint8_t* in, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* out);

/// @brief An opened camera with its chosen mode.
class Camera {
  public:
    virtual ~Camera() = default;
    [[nodiscard]] virtual CameraFormat format() const = 0;
    virtual Result<void> open_stream() = 0;
    /// Waits for the next frame.
    virtual Result<FrameBuffer> read_frame() = 0;
    /// True once the device has gone away; reading again cannot succeed.
    [[nodiscard]] virtual bool lost() const { return false; }
    /// Stops the stream; the camera is released when destroyed.
    virtual void stop_stream() = 0;
};

/// @brief Creates the camera of an index with the mode of choose_format().
using CameraFactory = std::function<Result<std::unique_ptr<Camera>>(std::uint32_t index)>;

/// @brief The Video4Linux camera /dev/video<index>.
[[nodiscard]] Result<std::unique_ptr<Camera>> open_v4l2_camera(std::uint32_t index);

}  // namespace dosario::gui
