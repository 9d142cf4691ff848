#pragma once
// Synthetic face pictures that the stand-in face models detect and tell apart.

#include <cstdint>
#include <filesystem>
#include <string>

#include "gui/biometrics/biometric_service.hpp"
#include "gui/biometrics/frame.hpp"
#include "gui/biometrics/model_hub.hpp"

namespace dosario::test {

/// @brief Stand-in model cache (HF_HOME layout) written by the build.
[[nodiscard]] std::string stand_in_hf_home();

/// @brief Offline model hub options over the stand-in model cache.
[[nodiscard]] gui::ModelHub::Options stand_in_hub_options();

/// @brief Biometric service options over the stand-in models (offline), with its key files and
/// face templates in `config_dir`.
[[nodiscard]] gui::BiometricService::Options stand_in_service_options(
    const std::filesystem::path& config_dir);

/// @brief A black `width` × `height` picture with one 128 × 128 "face": a texture of 16-pixel
/// blocks drawn from `seed`, centred on (`cx`, `cy`). The stand-in detector finds it when the
/// centre lies on the 32-pixel grid (of a picture at most 640 wide). `noise` adds ± that much
/// to every pixel, from `noise_seed`.
[[nodiscard]] gui::RgbFrame synthetic_face(std::uint32_t width, std::uint32_t height, int cx,
                                           int cy, std::uint32_t seed, int noise = 0,
                                           std::uint32_t noise_seed = 1);

}  // namespace dosario::test
