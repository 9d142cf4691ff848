// Face template files: any bytes read back as the floats they hold, and a template that the face
// check accepts is close to the face it accepts (similarity as a true cosine).

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fuzz/fuzz_target.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/biometrics/face_template.hpp"

namespace {

namespace fs = std::filesystem;

/// A folder for the template file, made once per process.
struct Folder {
    fs::path path;
    Folder() {
        path = fs::temp_directory_path() / ("dosario-fuzz-face-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

double cosine(const std::vector<float>& a, const std::vector<float>& b) {
    double dot = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        dot += double(a[i]) * double(b[i]);
        aa += double(a[i]) * double(a[i]);
        bb += double(b[i]) * double(b[i]);
    }
    return dot / std::sqrt(aa * bb);
}

}  // namespace

DOSARIO_FUZZ_TARGET(face_template) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    static const Folder folder;
    std::ofstream(face_template_path(folder.path, "ana"), std::ios::binary | std::ios::trunc)
        << input;
    const auto loaded = load_face_template(folder.path, "ana");
    FUZZ_CHECK(loaded.ok() && loaded->has_value());
    const std::vector<float>& values = **loaded;
    FUZZ_CHECK(values.size() == input.size() / 4);
    FUZZ_CHECK(encode_floats_le(values) == input.substr(0, values.size() * 4));
    if (values.empty()) return;

    // Live faces are unit vectors: one along the first axis, one with equal parts.
    std::vector<float> axis(values.size(), 0.0f);
    axis[0] = 1.0f;
    std::vector<float> even(values.size(), 1.0f / std::sqrt(float(values.size())));
    for (const auto* face : {&axis, &even}) {
        if (face_matches(*face, values)) FUZZ_CHECK(cosine(*face, values) > 0.499);
    }
}
