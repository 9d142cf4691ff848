#pragma once
/// @brief The self-contained local set-up the start-up benchmarks run the program against.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dosario::bench {

/// Writes a settings file for the local set-up (sample database, an unreachable server that is
/// never contacted before the first frame matters, stand-in face models already in the cache) into
/// a fresh folder named after `prefix` and points the environment at it. Returns the folder, for
/// the caller to remove.
inline std::filesystem::path prepare_local_setup(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "config.yaml") << "application:\n  url: http://127.0.0.1:9/\n"
                                          "  pharmacy_id: 5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f\n"
                                          "  request_timeout_millis: 500\n  prescription_db_path: "
                                       << DOSARIO_BINARY_DIR << "/fixtures/prescriptions.db\n";
    setenv("DOSARIO_CONFIG_DIR", dir.c_str(), 1);
    setenv("HF_HOME", DOSARIO_BINARY_DIR "/models/hf", 1);
    setenv("HF_HUB_OFFLINE", "1", 1);
    setenv("SPDLOG_LEVEL", "off", 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return dir;
}

}  // namespace dosario::bench
