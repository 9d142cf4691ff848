// Model-hub cache: resolution of the "main" revision, downloads from a loopback hub, refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <unistd.h>

#include "gui/biometrics/model_hub.hpp"
#include "support/fifo.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui;
using dosario::test::read_file;
using dosario::test::ScopedEnv;
using dosario::test::TempDir;
using dosario::test::write_file;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kCommit = "0123456789abcdef0123456789abcdef01234567";

using Headers = std::vector<std::pair<std::string, std::string>>;

/// What the hub answers, fixed before its server thread starts.
struct HubAnswer {
    std::string commit = kCommit;
    std::string body = "model-bytes";
    std::chrono::milliseconds pause{0};
    Headers headers;        ///< further headers of the hub's answer
    bool sized = true;      ///< with a Content-Length, else delimited by the connection's end
    bool redirect = false;  ///< the hub's answer sends the client to a store that has the body
    Headers store_headers;  ///< further headers of the store's answer
    std::size_t drip = 0;   ///< when set, the body goes in pieces of this size, `pause` apart
};

/// A hub on 127.0.0.1 that serves one repository file, or answers as told: its body may pause
/// halfway, end there with the connection closed, or hold the connection there.
struct LoopbackHub {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
    const HubAnswer answer;
    const std::string& commit = answer.commit;
    const std::string& body = answer.body;
    std::atomic<bool> cut{false};
    std::atomic<bool> hold{false};
    std::atomic<bool> closing{false};

    explicit LoopbackHub(HubAnswer given = {}) : answer(std::move(given)) {
        server.Get(R"(/public-data/insightface/resolve/main/models/buffalo_l/(.+))",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       ++hits;
                       if (req.matches[1] != "genderage.onnx") {
                           res.status = 404;
                           return;
                       }
                       res.set_header("X-Repo-Commit", commit);
                       for (const auto& [name, value] : answer.headers) res.set_header(name, value);
                       if (answer.redirect) {
                           res.set_redirect("/store/genderage.onnx", 302);
                           return;
                       }
                       send_body(res);
                   });
        server.Get("/store/genderage.onnx",
                   [this](const httplib::Request&, httplib::Response& res) {
                       for (const auto& [name, value] : answer.store_headers)
                           res.set_header(name, value);
                       send_body(res);
                   });
        // One answer per connection: a body delimited by the connection's end ends at once.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LoopbackHub() {
        closing = true;
        server.stop();
        thread.join();
    }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

  private:
    /// The next piece of the body from `offset`; false ends the answer there.
    bool send_from(std::size_t offset, httplib::DataSink& sink) {
        if (answer.drip > 0) {
            if (offset > 0) std::this_thread::sleep_for(answer.pause);
            return sink.write(body.data() + offset, std::min(answer.drip, body.size() - offset));
        }
        const std::size_t half = body.size() / 2;
        if (offset == 0) return sink.write(body.data(), half);
        while (hold && !closing && sink.is_writable()) std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(answer.pause);
        if (cut || hold) return false;
        return sink.write(body.data() + half, body.size() - half);
    }

    void send_body(httplib::Response& res) {
        if (answer.sized) {
            res.set_content_provider(
                body.size(), "application/octet-stream",
                [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return send_from(offset, sink);
                });
            return;
        }
        res.set_content_provider("application/octet-stream",
                                 [this](std::size_t offset, httplib::DataSink& sink) {
                                     if (offset < body.size()) return send_from(offset, sink);
                                     sink.done();
                                     return true;
                                 });
    }
};

constexpr const char* kRepo = "public-data/insightface";
constexpr const char* kFile = "models/buffalo_l/genderage.onnx";

/// The partial downloads in a cache folder.
std::vector<std::string> partial_files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const auto name = e.path().filename().string();
        if (name.starts_with(".incomplete")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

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
    HubAnswer answer;
    answer.commit = "../../../escape";
    LoopbackHub server(answer);
    TempDir dir;
    ModelHub hub({dir.path() / "hub", server.url(), false});
    auto p = hub.fetch("public-data/insightface", "models/buffalo_l/genderage.onnx");
    ASSERT_FALSE(p.ok());
    EXPECT_FALSE(fs::exists(dir / "escape"));
}

// A body that ends halfway fails the download and leaves no partial file; the next try gets it
// whole.
TEST(ModelHub, ADownloadCutShortLeavesNoPartialFile) {
    HubAnswer answer;
    answer.body = std::string(256 * 1024, 'm');
    LoopbackHub server(answer);
    server.cut = true;
    TempDir dir;
    ModelHub hub({dir.path(), server.url(), false});
    auto cut = hub.fetch(kRepo, kFile);
    ASSERT_FALSE(cut.ok());
    EXPECT_NE(cut.error().message.find("failed"), std::string::npos) << cut.error().message;
    EXPECT_TRUE(partial_files(dir.path()).empty());
    EXPECT_FALSE(hub.cached(kRepo, kFile).ok());

    server.cut = false;
    auto whole = hub.fetch(kRepo, kFile);
    ASSERT_TRUE(whole.ok()) << whole.error().message;
    EXPECT_EQ(read_file(*whole), server.body);
    EXPECT_TRUE(partial_files(dir.path()).empty());
}

// Partial files left by a run that ended mid-download (any name, the fixed ones and the random
// ones of older versions) are removed by the next look-up, online or offline, hit or miss; one
// that a running download holds stays.
TEST(ModelHub, PartialFilesOfEndedRunsAreRemoved) {
    LoopbackHub server;
    TempDir dir;
    const fs::path repo = dir / "models--public-data--insightface";
    fs::create_directories(repo);
    write_file(repo / ".incomplete-3735928559", std::string(4096, 'x'));
    write_file(repo / ".incomplete-0123456789abcdef", "partial");
    write_file(repo / ".incomplete-held", "being written");
    const int held = ::open((repo / ".incomplete-held").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ModelHub hub({dir.path(), server.url(), false});
    auto p = hub.fetch(kRepo, kFile);
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(partial_files(dir.path()), std::vector<std::string>{".incomplete-held"});

    ::close(held);  // its download has ended
    ModelHub offline({dir.path(), server.url(), true});
    EXPECT_FALSE(offline.fetch(kRepo, "models/buffalo_l/w600k_r50.onnx").ok());
    EXPECT_TRUE(partial_files(dir.path()).empty());
    // A hit removes them too: they stay no longer beside a whole cache.
    write_file(repo / ".incomplete-1", "x");
    EXPECT_TRUE(offline.fetch(kRepo, kFile).ok());
    EXPECT_TRUE(partial_files(dir.path()).empty());
}

// Two downloads of one file at once (two programs starting together) share its partial file in
// turn: the second waits for the first and takes its result, so the hub sends the file once.
TEST(ModelHub, OneFileIsDownloadedOnceAtATime) {
    HubAnswer answer;
    answer.body = std::string(64 * 1024, 'w');
    answer.pause = 300ms;
    LoopbackHub server(answer);
    TempDir dir;
    std::array<dosario::Result<fs::path>, 2> results{dosario::Error{"not run"},
                                                     dosario::Error{"not run"}};
    std::array<std::thread, 2> runs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i] = std::thread([&, i] {
            ModelHub hub({dir.path(), server.url(), false});
            results[i] = hub.fetch(kRepo, kFile);
        });
    }
    for (auto& t : runs) t.join();
    for (const auto& r : results) {
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(read_file(*r), server.body);
    }
    EXPECT_EQ(*results[0], *results[1]);
    EXPECT_EQ(server.hits, 1);
    EXPECT_TRUE(partial_files(dir.path()).empty());
}

// A faulty reference in the cache (one that cannot be read, or names a commit the cache lacks)
// is named as the fault: offline that is the error; online the download replaces it.
TEST(ModelHub, AFaultyReferenceIsNamedAndReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& ref)> make;
        const char* error_part;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& ref) { fs::create_directory(ref); },
         "unreadable reference in the cache for public-data/insightface"},
        {"a FIFO", [](const fs::path& ref) { ASSERT_TRUE(dosario::test::make_fifo(ref)); },
         "is a FIFO"},
        {"a commit of which nothing is cached",
         [](const fs::path& ref) { write_file(ref, "fedcba9876543210fedcba9876543210fedcba98\n"); },
         "bad reference in the cache for public-data/insightface: "},
        {"a name that is no commit", [](const fs::path& ref) { write_file(ref, "v1.0\n"); },
         "names \"v1.0\", of which the cache holds no snapshot"},
    };
    LoopbackHub server;
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path ref = dir / "models--public-data--insightface" / "refs" / "main";
        fs::create_directories(ref.parent_path());
        c.make(ref);
        ModelHub offline({dir.path(), server.url(), true});
        const auto miss =
            dosario::test::run_beside_fifo(ref, [&] { return offline.fetch(kRepo, kFile); });
        ASSERT_TRUE(miss.has_value()) << c.what << ": the look-up waited";
        ASSERT_FALSE(miss->ok()) << c.what;
        EXPECT_NE(miss->error().message.find(c.error_part), std::string::npos)
            << c.what << ": " << miss->error().message;
        EXPECT_EQ(miss->error().message.find("is not in the cache"), std::string::npos)
            << c.what << ": " << miss->error().message;

        if (fs::is_regular_file(ref)) {
            ModelHub online({dir.path(), server.url(), false});
            auto p = online.fetch(kRepo, kFile);
            ASSERT_TRUE(p.ok()) << c.what << ": " << p.error().message;
            EXPECT_EQ(read_file(ref), kCommit) << c.what;
        }
    }
}

// A reference that names no commit (empty, or garbled as a power cut may leave it) is taken as
// absent, with a log line that names it, like a missing one: offline the file comes from the
// one cached snapshot that holds it (from none when several do); online a download writes the
// reference anew, whole, with nothing left beside it.
TEST(ModelHub, AReferenceThatNamesNoCommitIsTakenAsAbsent) {
    const std::string other = "fedcba9876543210fedcba9876543210fedcba98";
    const std::pair<const char*, std::optional<std::string>> refs[] = {
        {"empty", ""},
        {"the zeros of a lost write", std::string(40, '\0')},
        {"a path out of the cache", "../../etc\n"},
        {"missing", std::nullopt},
    };
    LoopbackHub server;
    for (const auto& [what, text] : refs) {
        TempDir dir;
        const fs::path repo = dir / "models--public-data--insightface";
        const fs::path ref = repo / "refs" / "main";
        fs::create_directories(ref.parent_path());
        if (text) write_file(ref, *text);
        const auto put = [&](const std::string& commit) {
            const fs::path file = repo / "snapshots" / commit / kFile;
            fs::create_directories(file.parent_path());
            write_file(file, "cached " + commit);
            return file;
        };
        const fs::path cached = put(kCommit);
        ModelHub offline({dir.path(), server.url(), true});
        dosario::test::LogCapture log;
        auto p = offline.fetch(kRepo, kFile);
        ASSERT_TRUE(p.ok()) << what << ": " << p.error().message;
        EXPECT_EQ(*p, cached) << what;
        EXPECT_EQ(log.count("the one cached snapshot that holds " + std::string(kFile)), 1)
            << what << ":\n"
            << log.text();
        if (text) {
            EXPECT_EQ(log.count("The model cache's reference " + ref.string()), 1) << what << ":\n"
                                                                                   << log.text();
        }

        put(other);
        auto two = offline.fetch(kRepo, kFile);
        ASSERT_FALSE(two.ok()) << what;
        EXPECT_NE(two.error().message.find("is in 2 snapshots"), std::string::npos)
            << what << ": " << two.error().message;

        fs::remove_all(repo / "snapshots");
        auto none = offline.fetch(kRepo, kFile);
        ASSERT_FALSE(none.ok()) << what;
        EXPECT_NE(none.error().message.find("is not in the cache at"), std::string::npos)
            << what << ": " << none.error().message;
        if (text) {
            EXPECT_NE(none.error().message.find("(the reference " + ref.string()),
                      std::string::npos)
                << what << ": " << none.error().message;
        }

        ModelHub online({dir.path(), server.url(), false});
        auto fetched = online.fetch(kRepo, kFile);
        ASSERT_TRUE(fetched.ok()) << what << ": " << fetched.error().message;
        EXPECT_EQ(read_file(ref), kCommit) << what;
        std::vector<std::string> in_refs;
        for (const auto& e : fs::directory_iterator(ref.parent_path())) {
            in_refs.push_back(e.path().filename().string());
        }
        EXPECT_EQ(in_refs, std::vector<std::string>{"main"}) << what;
    }
}

// A download is kept only when it is whole: as long as the hub announced (Content-Length, or the
// size it states for a linked file) and with the SHA-256 it states (X-Linked-Etag, or an ETag of
// 64 hex digits), also when the hub's answer sends the client on to a store. A refused download
// leaves nothing in the cache.
TEST(ModelHub, OnlyAWholeDownloadIsKept) {
    const std::string body(256 * 1024, 'm');
    const std::string sha = "1cc327a15a79fa6b99b66669635de5befe295a05b82b30702724245c05591ad0";
    const std::string other_sha(64, 'a');
    const std::string quoted_sha = '"' + sha + '"';
    std::string upper_sha = sha;
    for (auto& c : upper_sha) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* what;
        bool sized;
        bool cut;
        bool redirect;
        Headers headers;
        Headers store_headers;
        std::string refusal;  ///< part of the error; empty when the download is kept
    };
    const Case cases[] = {
        {"cut, no Content-Length, size stated",
         false,
         true,
         false,
         {{"X-Linked-Size", "262144"}},
         {},
         "131072 bytes received, the hub announced 262144"},
        {"whole, no Content-Length, size and hash stated",
         false,
         false,
         false,
         {{"X-Linked-Size", "262144"}, {"X-Linked-Etag", quoted_sha}},
         {},
         ""},
        {"stated size other than the body's",
         true,
         false,
         false,
         {{"X-Linked-Size", "262145"}},
         {},
         "262144 bytes received, the hub announced 262145"},
        {"stated size not a number",
         true,
         false,
         false,
         {{"X-Linked-Size", "256k"}},
         {},
         "the stated size \"256k\" is not a number of bytes"},
        {"linked hash other than the body's",
         true,
         false,
         false,
         {{"X-Linked-Etag", '"' + other_sha + '"'}},
         {},
         "the hub stated " + other_sha},
        {"ETag hash other than the body's",
         false,
         false,
         false,
         {{"ETag", '"' + other_sha + '"'}},
         {},
         "its SHA-256 is " + sha},
        {"ETag hash in capitals", true, false, false, {{"ETag", upper_sha}}, {}, ""},
        {"ETag that is no SHA-256",
         true,
         false,
         false,
         {{"ETag", "\"0123456789abcdef0123456789abcdef01234567\""}},
         {},
         ""},
        {"store's body whole",
         true,
         false,
         true,
         {{"X-Linked-Size", "262144"}, {"X-Linked-Etag", quoted_sha}},
         {{"ETag", "\"d41d8cd98f00b204e9800998ecf8427e\""}},
         ""},
        {"store's body other than the hub stated",
         true,
         false,
         true,
         {{"X-Linked-Size", "262144"}, {"X-Linked-Etag", '"' + other_sha + '"'}},
         {{"ETag", quoted_sha}},
         "the hub stated " + other_sha},
        {"store's body cut",
         false,
         true,
         true,
         {{"X-Linked-Size", "262144"}},
         {},
         "131072 bytes received, the hub announced 262144"},
    };
    for (const auto& c : cases) {
        HubAnswer answer;
        answer.body = body;
        answer.sized = c.sized;
        answer.redirect = c.redirect;
        answer.headers = c.headers;
        answer.store_headers = c.store_headers;
        LoopbackHub server(answer);
        server.cut = c.cut;
        TempDir dir;
        ModelHub hub({dir.path(), server.url(), false});
        auto p = hub.fetch(kRepo, kFile);
        if (c.refusal.empty()) {
            ASSERT_TRUE(p.ok()) << c.what << ": " << p.error().message;
            EXPECT_EQ(read_file(*p), body) << c.what;
        } else {
            ASSERT_FALSE(p.ok()) << c.what;
            EXPECT_NE(p.error().message.find("refused"), std::string::npos)
                << c.what << ": " << p.error().message;
            EXPECT_NE(p.error().message.find(c.refusal), std::string::npos)
                << c.what << ": " << p.error().message;
            EXPECT_FALSE(hub.cached(kRepo, kFile).ok()) << c.what;
            EXPECT_FALSE(fs::exists(dir / "models--public-data--insightface" / "refs" / "main"))
                << c.what;
        }
        EXPECT_TRUE(partial_files(dir.path()).empty()) << c.what;
    }
}

// Without any stated size a body cut short cannot be told from a whole one: the load of the
// file finds it out, and fetching it again sets the damaged copy aside and downloads it anew.
// Offline the error names the damaged file instead.
TEST(ModelHub, ADamagedCachedFileIsSetAsideAndFetchedAgain) {
    HubAnswer answer;
    answer.body = std::string(4096, 'g');
    answer.sized = false;
    LoopbackHub server(answer);
    server.cut = true;
    TempDir dir;
    ModelHub hub({dir.path(), server.url(), false});
    auto cut = hub.fetch(kRepo, kFile);
    ASSERT_TRUE(cut.ok()) << cut.error().message;
    EXPECT_EQ(read_file(*cut).size(), 2048u);

    ModelHub offline({dir.path(), server.url(), true});
    auto refused = offline.fetch_again(kRepo, kFile);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("the cached file " + cut->string() + " is damaged"),
              std::string::npos)
        << refused.error().message;
    EXPECT_EQ(read_file(*cut).size(), 2048u);

    server.cut = false;
    auto whole = hub.fetch_again(kRepo, kFile);
    ASSERT_TRUE(whole.ok()) << whole.error().message;
    EXPECT_EQ(*whole, *cut);
    EXPECT_EQ(read_file(*whole), server.body);
    EXPECT_EQ(read_file(fs::path(cut->string() + ".damaged")).size(), 2048u);
    EXPECT_EQ(server.hits, 2);
}

// A transfer that moves less than the stall rate over the stall time ends, with a message that
// names the file and the hub, while one that moves slowly but above it goes on; the log shows
// the progress meanwhile.
TEST(ModelHub, AStalledDownloadEndsAndProgressIsLogged) {
    struct Case {
        const char* what;
        bool hold;
        std::size_t drip;
        bool stalls;
    };
    const Case cases[] = {
        {"held halfway", true, 0, true},
        {"dripping below the rate", false, 100, true},  // 500 bytes/s
        {"slow above the rate", false, 1500, false},    // 7500 bytes/s
    };
    for (const auto& c : cases) {
        HubAnswer answer;
        answer.body = std::string(12 * 1024, 's');
        answer.drip = c.drip;
        answer.pause = c.drip > 0 ? 200ms : 0ms;
        LoopbackHub server(answer);
        server.hold = c.hold;
        TempDir dir;
        ModelHub::Options options{dir.path(), server.url(), false};
        options.stall_rate = 1024;
        options.stall_time = 1s;
        options.progress_interval = 100ms;
        dosario::test::LogCapture log;
        auto p = ModelHub(options).fetch(kRepo, kFile);
        if (c.stalls) {
            ASSERT_FALSE(p.ok()) << c.what;
            EXPECT_NE(
                p.error().message.find("the model hub " + server.url() + " stalled while sending " +
                                       kRepo + "/" + kFile + ": less than 1024 bytes/s for 1 s"),
                std::string::npos)
                << c.what << ": " << p.error().message;
            EXPECT_FALSE(ModelHub(options).cached(kRepo, kFile).ok()) << c.what;
        } else {
            ASSERT_TRUE(p.ok()) << c.what << ": " << p.error().message;
        }
        EXPECT_GE(
            log.count("Downloading public-data/insightface/models/buffalo_l/genderage.onnx: "), 1)
            << c.what << ":\n"
            << log.text();
        EXPECT_GE(log.count(" of 12288 bytes"), 1) << c.what << ":\n" << log.text();
        EXPECT_TRUE(partial_files(dir.path()).empty()) << c.what;
    }
}
