// Model-hub cache: resolution of the "main" revision, downloads from a loopback hub, refusals.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <httplib.h>

#include "gui/biometrics/model_hub.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui;
using dosario::test::read_file;
using dosario::test::ScopedEnv;
using dosario::test::TempDir;
using dosario::test::write_file;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCommit = "0123456789abcdef0123456789abcdef01234567";

/// A hub on 127.0.0.1 that serves one repository file, or answers as told.
struct LoopbackHub {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
    std::string commit = kCommit;

    LoopbackHub() {
        server.Get(R"(/public-data/insightface/resolve/main/models/buffalo_l/(.+))",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       ++hits;
                       if (req.matches[1] != "genderage.onnx") {
                           res.status = 404;
                           return;
                       }
                       res.set_header("X-Repo-Commit", commit);
                       res.set_content("model-bytes", "application/octet-stream");
                   });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LoopbackHub() {
        server.stop();
        thread.join();
    }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

}  // namespace

TEST(ModelHub, EnvironmentGivesTheStandardCache) {
    ScopedEnv a("HF_HUB_CACHE", nullptr), b("HF_HOME", "/srv/hf"),
        c("HF_ENDPOINT", "http://127.0.0.1:1/"), d("HF_HUB_OFFLINE", "1");
    auto o = ModelHub::options_from_environment();
    EXPECT_EQ(o.cache_dir, fs::path("/srv/hf/hub"));
    EXPECT_EQ(o.endpoint, "http://127.0.0.1:1");
    EXPECT_TRUE(o.offline);
    ScopedEnv e("HF_HUB_CACHE", "/cache/here");
    EXPECT_EQ(ModelHub::options_from_environment().cache_dir, fs::path("/cache/here"));
}

TEST(ModelHub, ResolvesMainThroughItsReference) {
    TempDir dir;
    const fs::path repo = dir / "models--public-data--insightface";
    fs::create_directories(repo / "refs");
    write_file(repo / "refs" / "main", std::string(kCommit) + "\n");
    fs::create_directories(repo / "snapshots" / kCommit / "models");
    write_file(repo / "snapshots" / kCommit / "models" / "a.onnx", "x");
    ModelHub hub({dir.path(), "http://127.0.0.1:9", true});
    auto p = hub.fetch("public-data/insightface", "models/a.onnx");
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(*p, repo / "snapshots" / kCommit / "models" / "a.onnx");
    // Offline and missing: an error naming the file; nothing that leaves the cache is accepted.
    auto missing = hub.fetch("public-data/insightface", "models/b.onnx");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("models/b.onnx"), std::string::npos);
    for (const char* bad : {"../x.onnx", "/etc/passwd", "models/../../x", "a//b", ""}) {
        EXPECT_FALSE(hub.fetch("public-data/insightface", bad).ok()) << bad;
    }
    for (const char* bad : {"noslash", "a/b/c", "../b", "a/..", "a/b c"}) {
        EXPECT_FALSE(hub.fetch(bad, "x.onnx").ok()) << bad;
    }
}

TEST(ModelHub, DownloadsMissingFilesIntoTheCache) {
    LoopbackHub server;
    TempDir dir;
    ModelHub hub({dir.path(), server.url(), false});
    auto p = hub.fetch("public-data/insightface", "models/buffalo_l/genderage.onnx");
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(read_file(*p), "model-bytes");
    EXPECT_EQ(read_file(dir / "models--public-data--insightface" / "refs" / "main"), kCommit);
    // The second time the cache answers.
    ASSERT_TRUE(hub.fetch("public-data/insightface", "models/buffalo_l/genderage.onnx").ok());
    EXPECT_EQ(server.hits, 1);
    // A missing file is an error, and leaves no partial file behind.
    auto missing = hub.fetch("public-data/insightface", "models/buffalo_l/w600k_r50.onnx");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("404"), std::string::npos);
    for (auto& e : fs::recursive_directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find(".incomplete"), std::string::npos);
    }
}

TEST(ModelHub, ACommitThatIsNotAHashIsRefused) {
    LoopbackHub server;
    server.commit = "../../../escape";
    TempDir dir;
    ModelHub hub({dir.path() / "hub", server.url(), false});
    auto p = hub.fetch("public-data/insightface", "models/buffalo_l/genderage.onnx");
    ASSERT_FALSE(p.ok());
    EXPECT_FALSE(fs::exists(dir / "escape"));
}
