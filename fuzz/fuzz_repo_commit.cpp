// The model hub's commit header, which names the snapshot folder a download goes into: a commit
// taken from a head line is 40 lower-case hex digits (one plain folder name), and a well-formed
// X-Repo-Commit line, in any spelling of its name, gives its commit.

#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.hpp"
#include "gui/biometrics/model_hub.hpp"

namespace {

bool is_lower_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

void check_line(std::string_view line) {
    const auto commit = dosario::gui::repo_commit_of(line);
    if (!commit) return;
    FUZZ_CHECK(commit->size() == 40);
    for (const char c : *commit) FUZZ_CHECK(is_lower_hex(c));
    const std::filesystem::path folder = std::filesystem::path("snapshots") / *commit;
    FUZZ_CHECK(folder.parent_path() == "snapshots" && folder.filename() == *commit);
    FUZZ_CHECK(line.find(*commit) != std::string_view::npos);
}

}  // namespace

DOSARIO_FUZZ_TARGET(repo_commit) {
    dosario::fuzz::check_log_lines();
    check_line(input);
    dosario::fuzz::for_each_head_line(input, check_line);
    // A commit made of the input's first bytes, in a header line whose name is spelt as the
    // input's case bits say: always found, and unchanged.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    std::string name = "x-repo-commit";
    for (std::size_t i = 0; i < 20; ++i) {
        const auto b = i < input.size() ? static_cast<unsigned char>(input[i]) : 0;
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
        if (i < name.size() && (b & 1) != 0 && name[i] != '-') {
            name[i] = static_cast<char>(name[i] - 'a' + 'A');
        }
    }
    const auto found = dosario::gui::repo_commit_of(name + ": \t" + hex + " \r\n");
    FUZZ_CHECK(found && *found == hex);
}
