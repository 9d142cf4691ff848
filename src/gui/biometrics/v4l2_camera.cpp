// Video4Linux capture: /dev/video<index>, memory-mapped streaming.

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "gui/biometrics/camera.hpp"

namespace dosario::gui {
namespace {

// Repeats a request that a signal interrupted, so callers see -1 only for a real failure, with
// errno still set for errno_text or for their own checks.
int xioctl(int fd, unsigned long req, void* arg) {
    int r = 0;
    do {
        r = ::ioctl(fd, req, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

// Several driver codes can map to one PixelFormat (MJPEG and JPEG both give Mjpeg), so the result
// can't be turned back into a code. An unlisted code becomes Other and still enters the list that
// choose_format gets.
PixelFormat from_fourcc(std::uint32_t f) {
    switch (f) {
        case V4L2_PIX_FMT_MJPEG:
        case V4L2_PIX_FMT_JPEG:
            return PixelFormat::Mjpeg;
        case V4L2_PIX_FMT_YUYV:
            return PixelFormat::Yuyv;
        case V4L2_PIX_FMT_NV12:
            return PixelFormat::Nv12;
        case V4L2_PIX_FMT_RGB24:
            return PixelFormat::RawRgb;
        case V4L2_PIX_FMT_BGR24:
            return PixelFormat::RawBgr;
        case V4L2_PIX_FMT_GREY:
            return PixelFormat::Gray;
        default:
            return PixelFormat::Other;
    }
}

// Reads errno, so it must run before any call that may change it. In fail(errno_text(...)) the
// text is built before fail closes the descriptor.
std::string errno_text(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Owns the descriptor from construction to destruction. open_stream maps the driver's buffers and
// starts streaming, read_frame copies one filled buffer out and hands it back, and stop_stream
// undoes open_stream.
class V4l2Camera final : public Camera {
  public:
    V4l2Camera(int fd, CameraFormat format, std::uint32_t fourcc, std::string path)
        : fd_(fd), format_(format), fourcc_(fourcc), path_(std::move(path)) {}
    // The stream stops first, because STREAMOFF still needs the open descriptor.
    ~V4l2Camera() override {
        stop_stream();
        ::close(fd_);
    }

    CameraFormat format() const override { return format_; }
    bool lost() const override { return lost_; }

    Result<void> open_stream() override {
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = format_.width;
        fmt.fmt.pix.height = format_.height;
        fmt.fmt.pix.pixelformat = fourcc_;
        fmt.fmt.pix.field = V4L2_FIELD_ANY;
        if (xioctl(fd_, VIDIOC_S_FMT, &fmt) < 0) return Error{errno_text("VIDIOC_S_FMT")};
        // The driver may adjust the requested size and writes back what it granted; read_frame
        // labels its frames with these values.
        format_.width = fmt.fmt.pix.width;
        format_.height = fmt.fmt.pix.height;
        // A rate of 0 means that the driver listed none, so its own setting stays.
        if (format_.fps > 0) {
            v4l2_streamparm parm{};
            parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            // The driver wants the time per frame, the inverse of the rate, and the factor 1000
            // keeps fractions: 7.5 fps becomes 1000/7500 s.
            parm.parm.capture.timeperframe.numerator = 1000;
            parm.parm.capture.timeperframe.denominator =
                static_cast<std::uint32_t>(format_.fps * 1000);
            xioctl(fd_, VIDIOC_S_PARM, &parm);  // a camera that ignores it still streams
        }
        v4l2_requestbuffers req{};
        req.count = 4;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd_, VIDIOC_REQBUFS, &req) < 0) return Error{errno_text("VIDIOC_REQBUFS")};
        // REQBUFS writes the number of buffers granted back into req.count, which may differ from
        // the 4 asked for.
        for (std::uint32_t i = 0; i < req.count; ++i) {
            v4l2_buffer buf{};
            buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buf.memory = V4L2_MEMORY_MMAP;
            buf.index = i;
            if (xioctl(fd_, VIDIOC_QUERYBUF, &buf) < 0) return Error{errno_text("VIDIOC_QUERYBUF")};
            void* p =
                ::mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
            if (p == MAP_FAILED) return Error{errno_text("mmap")};
            // Recorded before it is queued, so that stop_stream unmaps it even if a later step
            // here fails.
            buffers_.push_back({p, buf.length});
            if (xioctl(fd_, VIDIOC_QBUF, &buf) < 0) return Error{errno_text("VIDIOC_QBUF")};
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd_, VIDIOC_STREAMON, &type) < 0) return Error{errno_text("VIDIOC_STREAMON")};
        streaming_ = true;
        return success();
    }

    // Waits up to 2 seconds for a frame. A timeout leaves lost_ unchanged, unlike a device that
    // has gone.
    Result<FrameBuffer> read_frame() override {
        if (!streaming_) return Error{"the stream is not open"};
        pollfd pfd{fd_, POLLIN, 0};
        const int r = ::poll(&pfd, 1, 2000);
        if (r == 0) return Error{"no frame within 2 seconds"};
        if (r < 0) return Error{errno_text("poll")};
        // An error flag counts as loss only when no frame is ready; with POLLIN also set, the
        // dequeue below decides.
        if ((pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (pfd.revents & POLLIN) == 0) {
            lost_ = true;
            return Error{path_ + " has gone away"};
        }
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd_, VIDIOC_DQBUF, &buf) < 0) {
            if (errno == ENODEV || errno == EIO) lost_ = true;
            return Error{errno_text("VIDIOC_DQBUF")};
        }
        FrameBuffer f;
        f.width = format_.width;
        f.height = format_.height;
        f.format = format_.format;
        // The bytes are copied before the buffer is queued again, since the driver may then
        // overwrite it. An index without a mapping gives a frame with empty bytes.
        if (buf.index < buffers_.size()) {
            const auto* p = static_cast<const std::uint8_t*>(buffers_[buf.index].start);
            // A compressed frame usually fills only part of its buffer. The mapped length is the
            // upper bound: 700000 bytes reported in a buffer of 614400 copies 614400.
            const std::size_t n = std::min<std::size_t>(buf.bytesused, buffers_[buf.index].length);
            f.bytes.assign(p, p + n);
        }
        // The frame is already copied, so it is returned even if this fails; a vanished device
        // shows in lost().
        if (xioctl(fd_, VIDIOC_QBUF, &buf) < 0 && errno == ENODEV) lost_ = true;
        return f;
    }

    // Can be called repeatedly: a second call finds streaming_ false and no buffers. Unmapping
    // doesn't depend on streaming_, so it also cleans up after an open_stream that failed half
    // way.
    void stop_stream() override {
        if (streaming_) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            xioctl(fd_, VIDIOC_STREAMOFF, &type);
            streaming_ = false;
        }
        for (auto& b : buffers_) ::munmap(b.start, b.length);
        buffers_.clear();
    }

  private:
    struct Mapped {
        void* start;
        std::size_t length;
    };
    int fd_;
    CameraFormat format_;
    // Kept beside format_ because VIDIOC_S_FMT needs the driver's exact code.
    std::uint32_t fourcc_;
    std::string path_;
    // Filled in index order, so a position here is the buffer index the driver reports.
    std::vector<Mapped> buffers_;
    bool streaming_ = false;
    // Once true, it stays true for the life of this object.
    bool lost_ = false;
};

}  // namespace

// Lists what the device offers as size, rate and pixel format, lets choose_format pick one, and
// opens the camera with it. Streaming starts only with open_stream.
Result<std::unique_ptr<Camera>> open_v4l2_camera(std::uint32_t index) {
    const std::string path = "/dev/video" + std::to_string(index);
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return Error{errno_text(path.c_str())};
    // Closes the descriptor on each failure after the open; on success the camera takes it over.
    auto fail = [fd](std::string msg) -> Result<std::unique_ptr<Camera>> {
        ::close(fd);
        return Error{std::move(msg)};
    };
    v4l2_capability cap{};
    if (xioctl(fd, VIDIOC_QUERYCAP, &cap) < 0) return fail(errno_text("VIDIOC_QUERYCAP"));
    // The general field covers the whole physical device, which may have several nodes;
    // device_caps, when present, describes just this one.
    const std::uint32_t caps =
        (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
        return fail(path + " is not a streaming capture device");
    }
    std::vector<CameraFormat> formats;
    // Grows in step with formats: the code at index i belongs to the format at index i.
    std::vector<std::uint32_t> fourccs;
    for (std::uint32_t fi = 0;; ++fi) {
        v4l2_fmtdesc desc{};
        desc.index = fi;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The driver refuses the first index past its last entry, which ends each of these three
        // loops.
        if (xioctl(fd, VIDIOC_ENUM_FMT, &desc) < 0) break;
        for (std::uint32_t si = 0;; ++si) {
            v4l2_frmsizeenum size{};
            size.index = si;
            size.pixel_format = desc.pixelformat;
            if (xioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) < 0) break;
            std::uint32_t w = 0, h = 0;
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                w = size.discrete.width;
                h = size.discrete.height;
            } else {
                // A range of sizes is represented by its largest alone, hence the single pass for
                // such entries.
                w = size.stepwise.max_width;
                h = size.stepwise.max_height;
            }
            bool any_interval = false;
            for (std::uint32_t ii = 0;; ++ii) {
                v4l2_frmivalenum iv{};
                iv.index = ii;
                iv.pixel_format = desc.pixelformat;
                iv.width = w;
                iv.height = h;
                if (xioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &iv) < 0) break;
                // For a range, the shortest interval is taken, which is the highest rate. The rate
                // is the inverse of the interval: 1/30 s gives 30 fps.
                const v4l2_fract fr =
                    iv.type == V4L2_FRMIVAL_TYPE_DISCRETE ? iv.discrete : iv.stepwise.min;
                if (fr.numerator != 0) {
                    formats.push_back({w, h, static_cast<double>(fr.denominator) / fr.numerator,
                                       from_fourcc(desc.pixelformat)});
                    fourccs.push_back(desc.pixelformat);
                    any_interval = true;
                }
                if (iv.type != V4L2_FRMIVAL_TYPE_DISCRETE) break;
            }
            // A size without a usable interval is still offered, with rate 0.
            if (!any_interval) {
                formats.push_back({w, h, 0, from_fourcc(desc.pixelformat)});
                fourccs.push_back(desc.pixelformat);
            }
            if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE) break;
        }
    }
    auto chosen = choose_format(formats);
    if (!chosen) return fail(chosen.error().message);
    std::uint32_t fourcc = 0;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (formats[i] == *chosen) fourcc = fourccs[i];
    }
    return std::unique_ptr<Camera>(new V4l2Camera(fd, *chosen, fourcc, path));
}

}  // namespace dosario::gui
