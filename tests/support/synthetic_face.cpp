#include "support/synthetic_face.hpp"

#include <algorithm>
#include <random>

namespace dosario::test {

std::string stand_in_hf_home() {
    return DOSARIO_STAND_IN_HF_HOME;
}

gui::ModelHub::Options stand_in_hub_options() {
    gui::ModelHub::Options o;
    o.cache_dir = std::filesystem::path(stand_in_hf_home()) / "hub";
    o.offline = true;
    return o;
}

gui::BiometricService::Options stand_in_service_options(const std::filesystem::path& config_dir) {
    gui::BiometricService::Options o;
    o.hub = stand_in_hub_options();
    o.config_dir = config_dir;
    return o;
}

gui::RgbFrame synthetic_face(std::uint32_t width, std::uint32_t height, int cx, int cy,
                             std::uint32_t seed, int noise, std::uint32_t noise_seed) {
    gui::RgbFrame f{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 3, 0)};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> value(0, 255);
    std::uint8_t blocks[8][8][3];
    for (auto& row : blocks)
        for (auto& b : row)
            for (auto& c : b) c = static_cast<std::uint8_t>(value(rng));
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The square starts 64 pixels before the centre: with cx = 320 it covers columns 256
            // to 383. Parts that fall outside the picture are skipped.
            const int px = cx - 64 + x, py = cy - 64 + y;
            if (px < 0 || py < 0 || px >= static_cast<int>(width) || py >= static_cast<int>(height))
                continue;
            auto* p = &f.pixels[(static_cast<std::size_t>(py) * width + px) * 3];
            // Integer division picks the block, so x = 40 falls in column 2 of 8.
            for (int c = 0; c < 3; ++c) p[c] = blocks[y / 16][x / 16][c];
        }
    }
    if (noise > 0) {
        std::mt19937 nrng(noise_seed);
        std::uniform_int_distribution<int> delta(-noise, noise);
        // The sum is clamped as an int before narrowing, so 250 + 10 becomes 255 instead of
        // wrapping to 4.
        for (auto& v : f.pixels) v = static_cast<std::uint8_t>(std::clamp(v + delta(nrng), 0, 255));
    }
    return f;
}

}  // namespace dosario::test
