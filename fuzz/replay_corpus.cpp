// Replays every input kept under fuzz/corpus/<harness>/ through its harness: the seeds and the
// inputs that once made a harness fail. A normal test, built by any compiler, no libFuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.hpp"

namespace dosario::fuzz {
namespace {

namespace fs = std::filesystem;

// Built on first call, because harnesses register from static initialisers in other source files,
// whose order against this one is not fixed; a plain global might not be constructed yet.
std::map<std::string, Harness>& harnesses() {
    static std::map<std::string, Harness> table;
    return table;
}

const fs::path kCorpus = DOSARIO_FUZZ_CORPUS_DIR;

class ReplayCorpus final : public testing::Test {
  public:
    ReplayCorpus(std::string name, Harness harness) : name_(std::move(name)), harness_(harness) {}

    void TestBody() override {
        const fs::path dir = kCorpus / name_;
        ASSERT_TRUE(fs::is_directory(dir)) << dir << " holds no corpus";
        std::vector<fs::path> inputs;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
        // Directory order is unspecified; sorting makes failures appear in the same order on each
        // run.
        std::sort(inputs.begin(), inputs.end());
        ASSERT_FALSE(inputs.empty()) << dir << " holds no input";
        for (const auto& path : inputs) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The fail() of this program throws, so a broken property ends only the input that
            // broke it and the remaining files still run.
            try {
                harness_(bytes.str());
            } catch (const std::exception& e) {
                ADD_FAILURE() << path.filename().string() << ": " << e.what();
            }
        }
    }

  private:
    std::string name_;
    Harness harness_;
};

}  // namespace

bool register_harness(const char* name, Harness harness) {
    // emplace keeps the first harness when a name comes twice, and the result is true even then.
    harnesses().emplace(name, harness);
    return true;
}

void fail(const char* what, const char* file, int line) {
    throw std::runtime_error(std::string(file) + ":" + std::to_string(line) +
                             ": property broken: " + what);
}

}  // namespace dosario::fuzz

// Every corpus folder belongs to a harness, so no kept input goes unreplayed.
TEST(FuzzCorpus, EveryFolderHasAHarness) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(dosario::fuzz::kCorpus)) {
        // A plain file directly under the corpus folder is held to the same rule, as entries are
        // not filtered by type.
        const auto name = entry.path().filename().string();
        EXPECT_TRUE(dosario::fuzz::harnesses().count(name) == 1) << name;
    }
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (const auto& [name, harness] : dosario::fuzz::harnesses()) {
        // The factory returns testing::Test* and not ReplayCorpus*, since googletest takes the
        // fixture class from that type and wants a single class per suite; the TEST above, in the
        // same suite, uses testing::Test. The harness pack_codes becomes Replay_pack_codes.
        testing::RegisterTest("FuzzCorpus", ("Replay_" + name).c_str(), nullptr, nullptr, __FILE__,
                              __LINE__, [name = name, harness = harness]() -> testing::Test* {
                                  return new dosario::fuzz::ReplayCorpus(name, harness);
                              });
    }
    return RUN_ALL_TESTS();
}
