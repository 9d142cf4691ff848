/*
 * Builds JPEG bytes in memory with TurboJPEG and can overwrite the size they declare without
 * encoding the picture again, throwing when either step fails.
 */
#include "support/jpeg_frames.hpp"

#include <stdexcept>

#include <turbojpeg.h>

namespace dosario::test {

std::vector<std::uint8_t> grey_jpeg(int width, int height) {
    const std::vector<std::uint8_t> src(static_cast<std::size_t>(width) * height * 3, 128);
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With jpeg null and size 0, TurboJPEG allocates the output, hence tjFree below; pitch 0 means
    // rows packed at width * 3 bytes.
    const int rc =
        tjCompress2(tj, src.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    std::vector<std::uint8_t> bytes;
    if (rc == 0) bytes.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    // Thrown only after both releases, so a failed compression leaks neither.
    if (rc != 0) throw std::runtime_error("cannot make a test JPEG");
    return bytes;
}

std::vector<std::uint8_t> with_jpeg_size(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                         std::uint16_t height) {
    // The baseline frame header: FF C0, length (2), precision (1), height (2), width (2).
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Sizes are stored high byte first: height 1080 is 0x0438, written as 04 then 38.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            return jpeg;
        }
    }
    throw std::runtime_error("the test JPEG has no baseline frame header");
}

}  // namespace dosario::test
