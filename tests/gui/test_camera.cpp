// Camera layer: device index, format choice and the conversion of every pixel format to RGB.

#include <gtest/gtest.h>

#include <algorithm>

#include "gui/biometrics/camera.hpp"
#include "support/jpeg_frames.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui;

TEST(Camera, IndexFromEnvironment) {
    struct Case {
        const char* text;
        std::uint32_t index;
    };
    // An accepted index is at most one plus sign followed by decimal digits, with no spaces, and
    // must fit in 32 bits: 4294967295 is the largest taken and 4294967296 already falls back.
    // Everything else, the unset variable included, gives 0, so a mistyped index selects the same
    // device as no setting at all.
    const Case cases[] = {{nullptr, 0},
                          {"", 0},
                          {"abc", 0},
                          {"-1", 0},
                          {" 1", 0},
                          {"1 ", 0},
                          {"4294967296", 0},
                          {"+", 0},
                          {"++2", 0},
                          {"\xff", 0},
                          {"+2", 2},
                          {"007", 7},
                          {"4294967295", 4294967295u},
                          {"99999999999999999999", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(parse_camera_index(c.text), c.index) << (c.text ? c.text : "(unset)");
    }
    // The function without arguments goes through the environment. A value with a plus sign shows
    // that the same parsing applies there, and 3 cannot be mistaken for the fallback 0.
    dosario::test::ScopedEnv env("DOSARIO_CAMERA_INDEX", "+3");
    EXPECT_EQ(camera_index(), 3u);
}

TEST(Camera, FormatChoice) {
    using P = PixelFormat;
    // Highest rate wins over size; of equal rate and size the last one; greyscale never.
    const std::vector<CameraFormat> list = {{1920, 1080, 30, P::Mjpeg},
                                            {640, 480, 60, P::Yuyv},
                                            {1280, 720, 60, P::Gray},
                                            {640, 480, 60, P::Nv12},
                                            {640, 360, 60, P::RawBgr}};
    auto f = choose_format(list);
    ASSERT_TRUE(f.ok());
    // At 60 frames the 1280x720 entry is the largest but is greyscale, so it drops out. 640x360
    // loses on height although it comes last, and of the two 640x480 entries the later one, Nv12,
    // wins.
    EXPECT_EQ(*f, (CameraFormat{640, 480, 60, P::Nv12}));
    // Width decides before height.
    f = choose_format({{800, 200, 30, P::Yuyv}, {640, 480, 30, P::Mjpeg}});
    ASSERT_TRUE(f.ok());
    // 800x200 has fewer pixels than 640x480 (160000 against 307200), so a choice by area would
    // fail here.
    EXPECT_EQ(f->width, 800u);
    // The top rate only in greyscale: no lower rate is tried.
    EXPECT_FALSE(choose_format({{640, 480, 60, P::Gray}, {640, 480, 30, P::Mjpeg}}).ok());
    EXPECT_FALSE(choose_format({}).ok());
}

namespace {
// Integer BT.601 for limited-range video, with coefficients scaled by 256: adding 128 rounds and
// the shift by 8 scales back. With u = v = 128, y = 235 gives (298 * 219 + 128) >> 8 = 255, while
// y = 0 gives -19, which clamps to 0. The decoder has to match to the last bit, so a change of its
// rounding must be made here too.
std::array<int, 3> reference(int y, int u, int v) {
    const int c = y - 16, d = u - 128, e = v - 128;
    auto cl = [](int x) { return std::clamp(x >> 8, 0, 255); };
    return {cl(298 * c + 409 * e + 128), cl(298 * c - 100 * d - 208 * e + 128),
            cl(298 * c + 516 * d + 128)};
}
}  // namespace

TEST(Camera, YuyvAndNv12FollowBt601Exactly) {
    // Every Y with a spread of U/V values, including the extremes that clamp.
    for (int u : {0, 16, 128, 200, 255}) {
        for (int v : {0, 16, 128, 240, 255}) {
            std::vector<std::uint8_t> yuyv;
            // Four YUYV bytes hold two pixels that share one U and V, hence the step of 2. One row
            // of 256 pixels thus covers each Y once, and pixel y has luma y.
            for (int y = 0; y < 256; y += 2) {
                yuyv.insert(yuyv.end(),
                            {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(u),
                             static_cast<std::uint8_t>(y + 1), static_cast<std::uint8_t>(v)});
            }
            auto rgb = decode_to_rgb({256, 1, PixelFormat::Yuyv, yuyv});
            ASSERT_TRUE(rgb.ok());
            for (int y = 0; y < 256; ++y) {
                const auto ref = reference(y, u, v);
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(rgb->pixels[y * 3 + c], ref[c])
                        << "y=" << y << " u=" << u << " v=" << v;
                }
            }
        }
    }
    // NV12 2 × 2: four Y, one U V pair shared by all four.
    std::vector<std::uint8_t> nv12 = {16, 100, 180, 235, 90, 240};
    // A 2 x 2 NV12 frame takes 4 + 2 = 6 bytes. U and V differ (90 and 240), so reading the pair
    // in the wrong order would change the colours.
    auto rgb = decode_to_rgb({2, 2, PixelFormat::Nv12, nv12});
    ASSERT_TRUE(rgb.ok());
    for (int i = 0; i < 4; ++i) {
        const auto ref = reference(nv12[i], 90, 240);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rgb->pixels[i * 3 + c], ref[c]);
    }
}

TEST(Camera, OtherFormatsAndMalformedBuffers) {
    auto gray = decode_to_rgb({2, 1, PixelFormat::Gray, {7, 200}});
    ASSERT_TRUE(gray.ok());
    EXPECT_EQ(gray->pixels, (std::vector<std::uint8_t>{7, 7, 7, 200, 200, 200}));
    auto bgr = decode_to_rgb({1, 1, PixelFormat::RawBgr, {1, 2, 3}});
    ASSERT_TRUE(bgr.ok());
    EXPECT_EQ(bgr->pixels, (std::vector<std::uint8_t>{3, 2, 1}));
    auto rgb = decode_to_rgb({1, 1, PixelFormat::RawRgb, {1, 2, 3}});
    ASSERT_TRUE(rgb.ok());
    EXPECT_EQ(rgb->pixels, (std::vector<std::uint8_t>{1, 2, 3}));

    struct Bad {
        FrameBuffer f;
        const char* why;
    };
    // Each buffer breaks one rule where it can. Twelve bytes for 4 x 2 YUYV are a multiple of 4
    // but short of 16, and nine bytes are exactly 1.5 per pixel for the odd NV12 sizes, so only
    // the odd side can be refused. Seven bytes for 2 x 2 NV12 are one too many: a surplus is an
    // error there as well.
    const Bad bad[] = {
        {{2, 2, PixelFormat::RawRgb, std::vector<std::uint8_t>(11)}, "RGB short"},
        {{2, 2, PixelFormat::RawBgr, std::vector<std::uint8_t>(11)}, "BGR short"},
        {{2, 2, PixelFormat::Gray, std::vector<std::uint8_t>(3)}, "grey short"},
        {{2, 2, PixelFormat::Yuyv, std::vector<std::uint8_t>(6)},
         "YUYV short, not a multiple of 4"},
        {{4, 2, PixelFormat::Yuyv, std::vector<std::uint8_t>(12)}, "YUYV short"},
        {{3, 2, PixelFormat::Nv12, std::vector<std::uint8_t>(9)}, "NV12 odd width"},
        {{2, 3, PixelFormat::Nv12, std::vector<std::uint8_t>(9)}, "NV12 odd height"},
        {{2, 2, PixelFormat::Nv12, std::vector<std::uint8_t>(7)}, "NV12 wrong length"},
        {{2, 2, PixelFormat::Mjpeg, {0xFF, 0xD8, 0x00}}, "JPEG garbage"},
        {{2, 2, PixelFormat::Mjpeg, {}}, "JPEG empty"},
        {{2, 2, PixelFormat::Other, std::vector<std::uint8_t>(12)}, "unknown format"},
    };
    for (const auto& b : bad) EXPECT_FALSE(decode_to_rgb(b.f).ok()) << b.why;
}

TEST(Camera, MjpegDecodesThroughLibjpegTurbo) {
    // A flat mid-grey 16 × 8 JPEG from a camera set to 16 × 8 decodes to (nearly) the same grey.
    const auto bytes = dosario::test::grey_jpeg(16, 8);
    auto rgb = decode_to_rgb({16, 8, PixelFormat::Mjpeg, bytes});
    ASSERT_TRUE(rgb.ok()) << rgb.error().message;
    EXPECT_EQ(rgb->width, 16u);
    EXPECT_EQ(rgb->height, 8u);
    ASSERT_EQ(rgb->pixels.size(), 16u * 8 * 3);
    // JPEG is lossy, so the grey may be off by up to 2.
    for (auto v : rgb->pixels) EXPECT_NEAR(v, 128, 2);
}

// The frame's size is the camera's mode, never what the frame's own bytes claim: a JPEG header
// of another size, an empty size or one beyond any camera mode is refused before any picture is
// allocated (65000 × 65000 would take 12.7 GB).
TEST(Camera, FrameSizeComesFromTheCameraMode) {
    const auto jpeg = dosario::test::grey_jpeg(16, 8);
    const auto huge = dosario::test::with_jpeg_size(jpeg, 65000, 65000);
    struct Case {
        FrameBuffer f;
        const char* error_part;
    };
    // The expected texts also fix which check answers first. The 16x0 frame has a fitting empty
    // buffer, so only the size can refuse it. The oversized ones guard against wrapped products:
    // in 32 bits 65536 * 65536 becomes 0, and 0xFFFFFFFF squared becomes 1, whose three RGB bytes
    // would match the buffer given.
    const Case cases[] = {
        {{640, 480, PixelFormat::Mjpeg, jpeg}, "JPEG frame of 16x8 from a camera set to 640x480"},
        {{16, 16, PixelFormat::Mjpeg, jpeg}, "JPEG frame of 16x8 from a camera set to 16x16"},
        {{640, 480, PixelFormat::Mjpeg, huge}, "JPEG frame of 65000x65000"},
        {{65000, 65000, PixelFormat::Mjpeg, huge}, "larger than any camera mode"},
        {{0, 8, PixelFormat::Mjpeg, jpeg}, "empty frame of 0x8"},
        {{16, 0, PixelFormat::Gray, {}}, "empty frame of 16x0"},
        {{7681, 4320, PixelFormat::Gray, std::vector<std::uint8_t>(16)}, "larger than any"},
        {{65536, 65536, PixelFormat::Yuyv, std::vector<std::uint8_t>(16)}, "larger than any"},
        {{0xFFFFFFFFu, 0xFFFFFFFFu, PixelFormat::RawRgb, {1, 2, 3}}, "larger than any"},
    };
    for (const auto& c : cases) {
        auto r = decode_to_rgb(c.f);
        ASSERT_FALSE(r.ok()) << c.error_part;
        EXPECT_NE(r.error().message.find(c.error_part), std::string::npos) << r.error().message;
    }
    // The largest mode accepted: 8K UHD.
    const std::vector<std::uint8_t> uhd(kMaxFramePixels, 9);
    // One byte per pixel makes the buffer length 7680 * 4320 = 33177600, which ties the constant
    // to this mode. The limit itself is accepted, while 7681 columns above are not.
    auto big = decode_to_rgb({7680, 4320, PixelFormat::Gray, uhd});
    ASSERT_TRUE(big.ok()) << big.error().message;
    EXPECT_EQ(big->pixels.size(), kMaxFramePixels * 3);
}

TEST(Camera, MissingDeviceIsAnError) {
    // The index fits in 32 unsigned bits but not in a signed int, so the path in the message would
    // show a negative number if it were converted on the way.
    auto cam = open_v4l2_camera(4000000000u);
    ASSERT_FALSE(cam.ok());
    EXPECT_NE(cam.error().message.find("/dev/video4000000000"), std::string::npos);
}
