// Model-hub cache look-ups with outside repository ids, file names and revisions (three lines):
// a path found is always inside the cache folder.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fuzz/fuzz_target.hpp"
#include "gui/biometrics/model_hub.hpp"

namespace {

namespace fs = std::filesystem;

/// A small cache: one repository with a branch, a commit and a file, made once per process.
struct Cache {
    fs::path root;
    Cache() {
        root = fs::temp_directory_path() / ("dosario-fuzz-hub-" + std::to_string(::getpid()));
        const fs::path repo = root / "models--org--name";
        const std::string commit(40, 'a');
        fs::create_directories(repo / "refs");
        fs::create_directories(repo / "snapshots" / commit / "models");
        fs::create_directories(repo / "snapshots" / "v1");
        std::ofstream(repo / "refs" / "main") << commit << "\n";
        std::ofstream(repo / "refs" / "stable") << "v1\n";
        std::ofstream(repo / "snapshots" / commit / "model.onnx") << "x";
        std::ofstream(repo / "snapshots" / commit / "models" / "w.onnx") << "x";
        std::ofstream(repo / "snapshots" / "v1" / "model.onnx") << "x";
    }
    ~Cache() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

DOSARIO_FUZZ_TARGET(model_hub_paths) {
    using dosario::fuzz::line_of;
    dosario::fuzz::check_log_lines();
    static const Cache cache;
    dosario::gui::ModelHub::Options options;
    options.cache_dir = cache.root;
    options.offline = true;
    const dosario::gui::ModelHub hub(options);
    const auto path = hub.cached(line_of(input, 0), line_of(input, 1), line_of(input, 2));
    if (!path) return;
    const auto rel = path->lexically_normal().lexically_relative(cache.root);
    FUZZ_CHECK(!rel.empty() && *rel.begin() != "..");
    FUZZ_CHECK(fs::is_regular_file(*path));
}
