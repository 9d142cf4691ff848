// The text of a model-hub cache's refs/<revision> file: whatever it holds, a path found is a
// file of the repository's snapshots folder, named by the reference's first line.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fuzz/fuzz_target.hpp"
#include "gui/biometrics/model_hub.hpp"

namespace {

namespace fs = std::filesystem;

/// A cache with one repository and three snapshots, made once per process; each input becomes
/// the text of refs/main.
struct Cache {
    fs::path root;
    fs::path repo;
    Cache() {
        root = fs::temp_directory_path() / ("dosario-fuzz-refs-" + std::to_string(::getpid()));
        repo = root / "models--org--name";
        fs::create_directories(repo / "refs");
        const std::string commit(40, 'a');
        for (const char* snapshot : {commit.c_str(), "v1", "v2/nested"}) {
            fs::create_directories(repo / "snapshots" / snapshot);
            std::ofstream(repo / "snapshots" / snapshot / "model.onnx") << "x";
        }
        // A file beside the snapshots that no reference may reach.
        std::ofstream(repo / "model.onnx") << "x";
    }
    ~Cache() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

/// The first line of `text` without the white space around it.
std::string first_line(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

DOSARIO_FUZZ_TARGET(hub_refs) {
    dosario::fuzz::check_log_lines();
    static const Cache cache;
    std::ofstream(cache.repo / "refs" / "main", std::ios::binary | std::ios::trunc) << input;
    dosario::gui::ModelHub::Options options;
    options.cache_dir = cache.root;
    options.offline = true;
    const dosario::gui::ModelHub hub(options);
    const auto path = hub.cached("org/name", "model.onnx", "main");
    if (!path) return;
    const fs::path snapshots = cache.repo / "snapshots";
    const auto rel = path->lexically_normal().lexically_relative(snapshots);
    FUZZ_CHECK(!rel.empty() && *rel.begin() != ".." && *rel.begin() != ".");
    FUZZ_CHECK(fs::is_regular_file(*path));
    FUZZ_CHECK(*path == snapshots / first_line(input) / "model.onnx");
}
