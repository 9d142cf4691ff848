// Start-up with a model missing from the cache: with no network the program ends with the fixed
// message before it shows a window; a download cut short by the program's end leaves nothing
// that the next start keeps.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include "support/program_process.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using dosario::test::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

/// A model hub on 127.0.0.1 that serves the stand-in models. While `stall` is set, each file
/// it sends stops halfway, the connection held open until the client goes or the hub closes.
struct StandInHub {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stall{false};
    std::atomic<bool> closing{false};

    static fs::path repo_folder(const std::string& org, const std::string& name) {
        return fs::path(DOSARIO_STAND_IN_HF_HOME) / "hub" / ("models--" + org + "--" + name);
    }

    StandInHub() {
        server.Get(R"(/([^/]+)/([^/]+)/resolve/main/(.+))",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       const fs::path repo = repo_folder(req.matches[1], req.matches[2]);
                       const std::string commit = dosario::test::read_file(repo / "refs" / "main");
                       const fs::path file = repo / "snapshots" / commit / req.matches[3].str();
                       if (commit.empty() || !fs::is_regular_file(file)) {
                           res.status = 404;
                           return;
                       }
                       auto bytes = std::make_shared<std::string>(dosario::test::read_file(file));
                       res.set_header("X-Repo-Commit", commit);
                       if (!stall) {
                           res.set_content(*bytes, "application/octet-stream");
                           return;
                       }
                       res.set_content_provider(
                           bytes->size(), "application/octet-stream",
                           [this, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset == 0) return sink.write(bytes->data(), bytes->size() / 2);
                               while (!closing && sink.is_writable()) {
                                   std::this_thread::sleep_for(10ms);
                               }
                               return false;
                           });
                   });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(5ms);
    }
    ~StandInHub() {
        closing = true;
        server.stop();
        thread.join();
    }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

/// A configuration in `dir` whose medicines database does not exist, so that a start that gets
/// past the face models ends there.
void write_config_with_missing_database(const TempDir& dir) {
    dosario::test::write_file(dir / "config.yaml",
                              "application:\n  url: http://127.0.0.1:9/\n"
                              "  pharmacy_id: 6f1c2a4e-8b3d-4c5e-9f70-112233445566\n"
                              "  request_timeout_millis: '1000'\n"
                              "  prescription_db_path: " +
                                  (dir / "missing.db").string() + "\n");
}

/// Every partial download under `dir`, with its size.
std::vector<std::pair<fs::path, std::uintmax_t>> partial_downloads(const fs::path& dir) {
    std::vector<std::pair<fs::path, std::uintmax_t>> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(".incomplete")) {
            found.emplace_back(it->path(), it->file_size(ec));
        }
    }
    return found;
}

}  // namespace

TEST(BiometricStartup, MissingModelEndsTheProgram) {
    TempDir dir;
    write_config_with_missing_database(dir);
    const std::string cmd =
        "env DOSARIO_CONFIG_DIR='" + dir.path().string() + "' HF_HOME='" + (dir / "hf").string() +
        "' HF_HUB_CACHE= HF_HUB_OFFLINE=1 HF_ENDPOINT=http://127.0.0.1:9 "
        "QT_QPA_PLATFORM=offscreen '" DOSARIO_BINARY_DIR "/dosario' 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) err += buf;
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 101);
    EXPECT_TRUE(err.starts_with("Failed to initialize BiometricService: ")) << err;
    EXPECT_NE(err.find("34g_gnkps.onnx"), std::string::npos) << err;
}

// The program stopped (SIGTERM) while the first model downloads leaves its partial file; the next
// start removes it, downloads every model whole and goes on (here to the missing database).
TEST(BiometricStartup, AnInterruptedDownloadLeavesNothingForTheNextStart) {
    StandInHub hub;
    hub.stall = true;
    TempDir dir;
    write_config_with_missing_database(dir);
    const std::vector<std::string> env = {
        "HOME=" + (dir / "home").string(),  "DOSARIO_CONFIG_DIR=" + dir.path().string(),
        "HF_HOME=" + (dir / "hf").string(), "HF_ENDPOINT=" + hub.url(),
        "DOSARIO_CAMERA_INDEX=4000000",     "QT_QPA_PLATFORM=offscreen",
    };
    {
        dosario::test::ProgramProcess first(env, dir / "first.log");
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(dosario::test::eventually(
            [&] {
                const auto partial = partial_downloads(dir / "hf");
                return partial.size() == 1 && partial[0].second > 0;
            },
            60s))
            << first.output();
        first.signal(SIGTERM);
        EXPECT_EQ(first.wait(30s), 128 + SIGTERM) << first.output();
    }
    ASSERT_EQ(partial_downloads(dir / "hf").size(), 1u);

    hub.stall = false;
    dosario::test::ProgramProcess second(env, dir / "second.log");
    ASSERT_TRUE(second.started());
    const auto status = second.wait(120s);
    const auto out = second.output();
    EXPECT_EQ(status, 101) << out;
    EXPECT_NE(out.find("Failed to open prescription database"), std::string::npos) << out;
    EXPECT_TRUE(partial_downloads(dir / "hf").empty());
    const std::pair<const char*, const char*> models[] = {
        {"scrfd", "34g_gnkps.onnx"},
        {"insightface", "models/buffalo_l/w600k_r50.onnx"},
        {"insightface", "models/buffalo_l/genderage.onnx"},
    };
    for (const auto& [name, file] : models) {
        const auto stand_in = StandInHub::repo_folder("public-data", name);
        const auto commit = dosario::test::read_file(stand_in / "refs" / "main");
        const auto cached = dir / "hf" / "hub" / ("models--public-data--" + std::string(name)) /
                            "snapshots" / commit / file;
        EXPECT_EQ(dosario::test::read_file(cached),
                  dosario::test::read_file(stand_in / "snapshots" / commit / file))
            << file;
    }
}
