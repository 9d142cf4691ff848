// Start-up with a model missing from the cache: with no network the program ends with the fixed
// message before it shows a window; a download cut short by the program's end is resumed by the
// next start, and nothing that is not whole is kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include "support/program_process.hpp"
#include "support/sha256.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using dosario::test::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

/// A model hub on 127.0.0.1 that serves the stand-in models. While `stall` is set, each file
/// it sends stops halfway, the connection held open until the client goes or the hub closes;
/// while `cut` is set, each file is sent without its size and stops halfway, the connection
/// closed (as a proxy may cut it). While `resumable` is set, its answers state each file's size
/// and SHA-256 and carry a strong ETag, as the real hub's do, and it serves the rest of a file
/// to a range request.
struct StandInHub {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stall{false};
    std::atomic<bool> cut{false};
    std::atomic<bool> resumable{false};
    std::atomic<bool> closing{false};
    std::atomic<int> detector_hits{0};  ///< requests for the face detection model

    /// The Range header (empty when none) of each request for the face detection model.
    std::vector<std::string> detector_ranges() {
        std::lock_guard lock(m);
        return detector_ranges_;
    }

    static fs::path repo_folder(const std::string& org, const std::string& name) {
        return fs::path(DOSARIO_STAND_IN_HF_HOME) / "hub" / ("models--" + org + "--" + name);
    }

    StandInHub() {
        server.Get(R"(/([^/]+)/([^/]+)/resolve/main/(.+))", [this](const httplib::Request& req,
                                                                   httplib::Response& res) {
            const fs::path repo = repo_folder(req.matches[1], req.matches[2]);
            const std::string commit = dosario::test::read_file(repo / "refs" / "main");
            const fs::path file = repo / "snapshots" / commit / req.matches[3].str();
            if (commit.empty() || !fs::is_regular_file(file)) {
                res.status = 404;
                return;
            }
            auto bytes = std::make_shared<std::string>(dosario::test::read_file(file));
            res.set_header("X-Repo-Commit", commit);
            if (req.matches[3] == "34g_gnkps.onnx") {
                ++detector_hits;
                std::lock_guard lock(m);
                detector_ranges_.push_back(req.get_header_value("Range"));
            }
            if (resumable) {
                res.set_header("X-Linked-Size", std::to_string(bytes->size()));
                res.set_header("X-Linked-Etag", '"' + dosario::test::sha256_hex(*bytes) + '"');
                res.set_header("ETag", '"' + commit + "-" + std::to_string(bytes->size()) + '"');
            } else {
                // Ranges only where the answer says what a resumed file must match.
                const_cast<httplib::Request&>(req).ranges.clear();
            }
            if (cut) {
                res.set_content_provider("application/octet-stream",
                                         [bytes](std::size_t, httplib::DataSink& sink) {
                                             sink.write(bytes->data(), bytes->size() / 2);
                                             return false;
                                         });
                return;
            }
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

  private:
    std::mutex m;
    std::vector<std::string> detector_ranges_;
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

/// The program's environment for a start against `hub_url` with `dir` as its folders, and `more`.
std::vector<std::string> start_env(const TempDir& dir, const std::string& hub_url,
                                   std::vector<std::string> more = {}) {
    std::vector<std::string> env = {
        "HOME=" + (dir / "home").string(),  "DOSARIO_CONFIG_DIR=" + dir.path().string(),
        "HF_HOME=" + (dir / "hf").string(), "HF_ENDPOINT=" + hub_url,
        "DOSARIO_CAMERA_INDEX=4000000",     "QT_QPA_PLATFORM=offscreen",
    };
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

/// The stand-in models' cache folder for one repository, as a start would have filled it.
fs::path stand_in_cache(const TempDir& dir, const std::string& name) {
    return dir / "hf" / "hub" / ("models--public-data--" + name);
}

/// The commit the stand-in hub serves for one repository.
std::string served_commit(const std::string& name) {
    return dosario::test::read_file(StandInHub::repo_folder("public-data", name) / "refs" / "main");
}

/// One model file as the stand-in hub serves it.
fs::path served_model(const std::string& name, const std::string& file) {
    return StandInHub::repo_folder("public-data", name) / "snapshots" / served_commit(name) / file;
}

/// One model file in the cache, where a start puts what the stand-in hub serves.
fs::path cached_model(const TempDir& dir, const std::string& name, const std::string& file) {
    return stand_in_cache(dir, name) / "snapshots" / served_commit(name) / file;
}

/// The cached face detection model.
fs::path cached_detector(const TempDir& dir) {
    return cached_model(dir, "scrfd", "34g_gnkps.onnx");
}

/// Every partial download under `dir` (and record of one), with its size, by name.
std::vector<std::pair<fs::path, std::uintmax_t>> partial_downloads(const fs::path& dir) {
    std::vector<std::pair<fs::path, std::uintmax_t>> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().starts_with(".incomplete")) {
            found.emplace_back(it->path(), it->file_size(ec));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

/// Starts the program with `env` and waits for its end: status 101, with `message` in what it
/// printed.
void expect_fatal_end(const std::vector<std::string>& env, const fs::path& log,
                      const std::string& message) {
    dosario::test::ProgramProcess program(env, log);
    ASSERT_TRUE(program.started());
    const auto status = program.wait(120s);
    const auto out = program.output();
    EXPECT_EQ(status, 101) << out;
    EXPECT_NE(out.find(message), std::string::npos) << out;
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

// The program stopped (SIGTERM) while the first model downloads leaves its partial file with
// the record of the hub's answer; the next start asks only for the rest of it, downloads the
// other models whole and goes on (here to the missing database), with no partial file left.
TEST(BiometricStartup, AnInterruptedDownloadIsResumedByTheNextStart) {
    StandInHub hub;
    hub.stall = true;
    hub.resumable = true;
    TempDir dir;
    write_config_with_missing_database(dir);
    const auto env = start_env(dir, hub.url());
    std::uintmax_t kept = 0;
    {
        dosario::test::ProgramProcess first(env, dir / "first.log");
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(dosario::test::eventually(
            [&] {
                const auto partial = partial_downloads(dir / "hf");
                return partial.size() == 2 && partial[0].second > 0 &&
                       partial[1].first.string() == partial[0].first.string() + ".resume";
            },
            60s))
            << first.output();
        first.signal(SIGTERM);
        EXPECT_EQ(first.wait(30s), 128 + SIGTERM) << first.output();
    }
    const auto partial = partial_downloads(dir / "hf");
    ASSERT_EQ(partial.size(), 2u);
    kept = partial[0].second;

    hub.stall = false;
    expect_fatal_end(env, dir / "second.log", "Failed to open prescription database");
    EXPECT_TRUE(partial_downloads(dir / "hf").empty());
    EXPECT_EQ(hub.detector_ranges(),
              (std::vector<std::string>{"", "bytes=" + std::to_string(kept) + "-"}));
    const std::pair<const char*, const char*> models[] = {
        {"scrfd", "34g_gnkps.onnx"},
        {"insightface", "models/buffalo_l/w600k_r50.onnx"},
        {"insightface", "models/buffalo_l/genderage.onnx"},
    };
    for (const auto& [name, file] : models) {
        EXPECT_EQ(dosario::test::read_file(cached_model(dir, name, file)),
                  dosario::test::read_file(served_model(name, file)))
            << file;
    }
}

// A hub that sends each file without its size and cuts it halfway hands over half files that
// look whole: the first start finds the detection model unloadable, fetches it once more, and
// gives up. Once the hub is healthy the next start sets the damaged file aside, downloads it
// again and loads every model.
TEST(BiometricStartup, AModelCutShortIsFetchedAgain) {
    StandInHub hub;
    hub.cut = true;
    TempDir dir;
    write_config_with_missing_database(dir);
    const auto env = start_env(dir, hub.url());
    {
        dosario::test::ProgramProcess first(env, dir / "first.log");
        ASSERT_TRUE(first.started());
        const auto status = first.wait(120s);
        const auto out = first.output();
        EXPECT_EQ(status, 101) << out;
        EXPECT_NE(out.find("Failed to initialize BiometricService: "), std::string::npos) << out;
        EXPECT_NE(
            out.find("34g_gnkps.onnx is damaged, also as downloaded again: cannot load model"),
            std::string::npos)
            << out;
        EXPECT_EQ(hub.detector_hits, 2);
    }

    hub.cut = false;
    expect_fatal_end(env, dir / "second.log", "Failed to open prescription database");
    EXPECT_EQ(hub.detector_hits, 3);
    EXPECT_EQ(dosario::test::read_file(cached_detector(dir)),
              dosario::test::read_file(served_model("scrfd", "34g_gnkps.onnx")));
    EXPECT_TRUE(fs::exists(cached_detector(dir).string() + ".damaged"));
}

// With a whole cache, offline: partial downloads left beside it are removed at start, and
// references that a power cut left empty or garbled do not stop it; a cached model that does
// not load ends the start with a message naming the damaged file.
TEST(BiometricStartup, AnOfflineStartTidiesTheCacheAndNamesADamagedModel) {
    TempDir dir;
    write_config_with_missing_database(dir);
    fs::copy(fs::path(DOSARIO_STAND_IN_HF_HOME), dir / "hf", fs::copy_options::recursive);
    for (const char* name : {"scrfd", "insightface"}) {
        dosario::test::write_file(stand_in_cache(dir, name) / ".incomplete-0123456789abcdef",
                                  "partial");
    }
    dosario::test::write_file(stand_in_cache(dir, "scrfd") / "refs" / "main", "");
    dosario::test::write_file(stand_in_cache(dir, "insightface") / "refs" / "main",
                              std::string(40, '\0'));
    const auto env = start_env(dir, "http://127.0.0.1:9", {"HF_HUB_OFFLINE=1"});
    {
        expect_fatal_end(env, dir / "whole.log", "Failed to open prescription database");
        EXPECT_TRUE(partial_downloads(dir / "hf").empty());
    }

    const auto detector = dosario::test::read_file(cached_detector(dir));
    dosario::test::write_file(cached_detector(dir), detector.substr(0, detector.size() / 2));
    expect_fatal_end(env, dir / "damaged.log",
                     "Failed to initialize BiometricService: the cached model file " +
                         cached_detector(dir).string() +
                         " is damaged (offline mode: not downloaded again)");
    EXPECT_EQ(dosario::test::read_file(cached_detector(dir)).size(), detector.size() / 2);
}

// A hub that stops sending ends the start after the stall time (here shortened by
// HF_HUB_DOWNLOAD_TIMEOUT) with a message naming the file and the hub; until then the log shows
// the download's progress.
TEST(BiometricStartup, AStalledHubEndsTheStartWithAMessage) {
    StandInHub hub;
    hub.stall = true;
    TempDir dir;
    write_config_with_missing_database(dir);
    dosario::test::ProgramProcess program(start_env(dir, hub.url(), {"HF_HUB_DOWNLOAD_TIMEOUT=3"}),
                                          dir / "program.log");
    ASSERT_TRUE(program.started());
    const auto status = program.wait(120s);
    const auto out = program.output();
    EXPECT_EQ(status, 101) << out;
    EXPECT_NE(out.find("Failed to initialize BiometricService: the model hub " + hub.url() +
                       " stalled while sending public-data/scrfd/34g_gnkps.onnx: less than 1024 "
                       "bytes/s for 3 s"),
              std::string::npos)
        << out;
    const auto size =
        fs::file_size(StandInHub::repo_folder("public-data", "scrfd") / "snapshots" /
                      dosario::test::read_file(StandInHub::repo_folder("public-data", "scrfd") /
                                               "refs" / "main") /
                      "34g_gnkps.onnx");
    EXPECT_NE(out.find("Downloading public-data/scrfd/34g_gnkps.onnx: " + std::to_string(size / 2) +
                       " of " + std::to_string(size) + " bytes"),
              std::string::npos)
        << out;
    EXPECT_TRUE(partial_downloads(dir / "hf").empty());
}
