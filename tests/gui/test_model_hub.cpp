// Model-hub cache: resolution of the "main" revision, downloads from a loopback hub, refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include "gui/biometrics/hub_partial.hpp"
#include "gui/biometrics/hub_response.hpp"
#include "gui/biometrics/model_hub.hpp"
#include "support/fifo.hpp"
#include "support/file_size_limit.hpp"
#include "support/log_capture.hpp"
#include "support/sha256.hpp"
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
    /// How a request for the rest of the file (`Range: bytes=N-`) is answered, while its
    /// `If-Range` names the `ETag` of the answer (when there is one).
    enum class Ranges {
        Served,    ///< 206 with the rest
        Ignored,   ///< 200 with the whole file
        Misplaced  ///< 206 with the rest from one byte earlier than asked
    } ranges = Ranges::Served;
};

/// A hub's answer stating what a download needs to resume: size, SHA-256 and a strong `ETag`.
HubAnswer resumable_answer(std::string body, const std::string& etag) {
    HubAnswer answer;
    answer.body = std::move(body);
    answer.headers = {{"X-Linked-Size", std::to_string(answer.body.size())},
                      {"X-Linked-Etag", '"' + dosario::test::sha256_hex(answer.body) + '"'},
                      {"ETag", etag}};
    return answer;
}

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
    /// The `Range` and `If-Range` of each request for the file's body, in order.
    std::vector<std::pair<std::string, std::string>> range_requests() {
        std::lock_guard lock(m_);
        return range_requests_;
    }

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
                       send_body(req, res, answer.headers);
                   });
        server.Get("/store/genderage.onnx",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       for (const auto& [name, value] : answer.store_headers)
                           res.set_header(name, value);
                       send_body(req, res, answer.store_headers);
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
    std::mutex m_;
    std::vector<std::pair<std::string, std::string>> range_requests_;

    /// The next piece of the body from `offset`; false ends the answer there.
    bool send_from(std::size_t offset, httplib::DataSink& sink) {
        if (answer.drip > 0) {
            if (offset > 0) std::this_thread::sleep_for(answer.pause);
            return sink.write(body.data() + offset, std::min(answer.drip, body.size() - offset));
        }
        const std::size_t half = body.size() / 2;
        if (offset < half) return sink.write(body.data() + offset, half - offset);
        while (hold && !closing && sink.is_writable()) std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(answer.pause);
        if (cut || hold) return false;
        return sink.write(body.data() + offset, body.size() - offset);
    }

    /// Where the body starts for `req`: 0, or the start of the rest asked for, answered as told
    /// (the status and Content-Range set).
    std::size_t start_of(const httplib::Request& req, httplib::Response& res, const Headers& own) {
        // The hub answers ranges itself; the server's own handling stays out.
        const_cast<httplib::Request&>(req).ranges.clear();
        const std::string range = req.get_header_value("Range");
        const std::string if_range = req.get_header_value("If-Range");
        {
            std::lock_guard lock(m_);
            range_requests_.emplace_back(range, if_range);
        }
        std::string etag;
        for (const auto& [name, value] : own) {
            if (name == "ETag") etag = value;
        }
        if (!answer.sized || !range.starts_with("bytes=") || !range.ends_with("-") ||
            answer.ranges == HubAnswer::Ranges::Ignored ||
            (!if_range.empty() && if_range != etag)) {
            return 0;
        }
        std::size_t from = std::stoul(range.substr(6));
        if (from >= body.size()) {
            res.status = 416;
            return body.size();
        }
        if (answer.ranges == HubAnswer::Ranges::Misplaced) --from;
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(from) + "-" +
                                            std::to_string(body.size() - 1) + "/" +
                                            std::to_string(body.size()));
        return from;
    }

    void send_body(const httplib::Request& req, httplib::Response& res, const Headers& own) {
        const std::size_t from = start_of(req, res, own);
        if (answer.sized) {
            res.set_content_provider(
                body.size() - from, "application/octet-stream",
                [this, from](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return send_from(from + offset, sink);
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

// A body that ends halfway fails the download and, as the answer states nothing a resumed
// download could be checked against, leaves no partial file; the next try gets it whole.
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
// names the file and the hub, while one that moves slowly but above it goes on, past every
// time setting (here the connect time-out, 20 times shorter than the transfer, and several stall
// windows); the log shows the progress meanwhile.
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
        {"slow above the rate", false, 1500, false},    // 7500 bytes/s, for 1.6 s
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
        options.connect_timeout = 80ms;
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

// A download that keeps moving above the stall rate is not cut for the time it takes as a
// whole: one that trickles for three seconds, three stall windows and dozens of connect
// time-outs, comes whole. (No test can wait out a limit of minutes; this one fails for any limit
// on the whole transfer shorter than the trickle.)
TEST(ModelHub, ADownloadThatKeepsMovingIsNotCutForItsTime) {
    HubAnswer answer;
    answer.body = std::string(16 * 1500, 't');
    answer.drip = 1500;  // 7500 bytes/s, 16 pieces 200 ms apart
    answer.pause = 200ms;
    LoopbackHub server(answer);
    TempDir dir;
    ModelHub::Options options{dir.path(), server.url(), false};
    options.stall_rate = 1024;
    options.stall_time = 1s;
    options.connect_timeout = 80ms;
    const auto start = std::chrono::steady_clock::now();
    auto p = ModelHub(options).fetch(kRepo, kFile);
    ASSERT_TRUE(p.ok()) << p.error().message;
    EXPECT_EQ(read_file(*p), server.body);
    // What the test rests on: the hub's pauses alone make the transfer last this long.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(partial_files(dir.path()).empty());
}

namespace {

/// A body whose bytes differ along it, so that a piece put at the wrong place shows.
std::string patterned(std::size_t size) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 31 + i / 251) % 256);
    return out;
}

constexpr std::size_t kBodySize = 256 * 1024;

/// A well-formed record of a partial download of `file` at main.
PartialRecord sample_record(std::string file, std::uint64_t size) {
    PartialRecord r;
    r.revision = "main";
    r.file = std::move(file);
    r.commit = kCommit;
    r.etag = "\"v1\"";
    r.size = size;
    r.sha256 = std::string(64, 'a');
    return r;
}

}  // namespace

// A download cut short, whose answer stated the file's size and SHA-256 and had a strong ETag,
// leaves its partial file with the record of that answer; the next download asks for the rest
// only (Range, If-Range with the recorded tag) and keeps the file once it is whole with the
// stated hash. The whole file comes from the start when the hub sends it whole (it ignores the
// range, or the file changed: another tag), when the rest is not the one asked for, and when
// the kept part does not give the stated hash.
TEST(ModelHub, ADownloadCutShortIsResumedByRange) {
    const std::string body = patterned(kBodySize);
    std::string changed = body;
    changed[kBodySize - 10] = static_cast<char>(changed[kBodySize - 10] ^ 1);
    const std::string half = "bytes=" + std::to_string(kBodySize / 2) + "-";
    struct Case {
        const char* what;
        HubAnswer::Ranges ranges;
        bool redirect;
        bool file_changed;      ///< the next try finds another file with another tag
        bool damage_kept_part;  ///< a byte of the kept part changes before the next try
        std::vector<std::string> next_ranges;  ///< the Range of each request of the next try
        std::string log_part;
    };
    const std::string resumed = "Resuming the download of " + std::string(kRepo) + "/" + kFile +
                                " at 131072 of 262144 bytes";
    const std::string restarted =
        "Downloading " + std::string(kRepo) + "/" + kFile + " again from the start: ";
    const Case cases[] = {
        {"served by range", HubAnswer::Ranges::Served, false, false, false, {half}, resumed},
        {"served by range from a store",
         HubAnswer::Ranges::Served,
         true,
         false,
         false,
         {half},
         resumed},
        {"sent whole (200)",
         HubAnswer::Ranges::Ignored,
         false,
         false,
         false,
         {half},
         "whole instead of its rest from byte 131072: downloading it from the start"},
        {"changed: another ETag",
         HubAnswer::Ranges::Served,
         false,
         true,
         false,
         {half},
         "whole instead of its rest from byte 131072"},
        {"a rest from the wrong byte",
         HubAnswer::Ranges::Misplaced,
         false,
         false,
         false,
         {half, ""},
         restarted + "the hub's answer to the request for the rest of " + kRepo + "/" + kFile +
             " does not serve: it holds bytes 131071-262143 of 262144"},
        {"a damaged kept part",
         HubAnswer::Ranges::Served,
         false,
         false,
         true,
         {half, ""},
         restarted + "download of "},
    };
    for (const auto& c : cases) {
        const auto answer_for = [&](const std::string& bytes, const std::string& etag) {
            HubAnswer answer = resumable_answer(bytes, etag);
            answer.ranges = c.ranges;
            answer.redirect = c.redirect;
            if (c.redirect) {
                // The store's answer carries the body and its own tag.
                answer.store_headers = {answer.headers.back()};
                answer.headers.pop_back();
            }
            return answer;
        };
        LoopbackHub first(answer_for(body, "\"v1\""));
        first.cut = true;
        TempDir dir;
        auto cut = ModelHub({dir.path(), first.url(), false}).fetch(kRepo, kFile);
        ASSERT_FALSE(cut.ok()) << c.what;
        const fs::path repo = dir / "models--public-data--insightface";
        const auto kept = partial_files(dir.path());
        ASSERT_EQ(kept.size(), 2u) << c.what;
        EXPECT_EQ(kept[1], kept[0] + ".resume") << c.what;
        EXPECT_EQ(fs::file_size(repo / kept[0]), kBodySize / 2) << c.what;
        EXPECT_EQ(fs::status(repo / kept[1]).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << c.what;
        EXPECT_FALSE(ModelHub({dir.path(), first.url(), true}).cached(kRepo, kFile).ok());
        if (c.damage_kept_part) {
            std::string part = read_file(repo / kept[0]);
            part[10] = static_cast<char>(part[10] ^ 1);
            write_file(repo / kept[0], part);
        }

        LoopbackHub second(answer_for(changed, "\"v2\""));
        LoopbackHub& next = c.file_changed ? second : first;
        first.cut = false;
        dosario::test::LogCapture log;
        auto whole = ModelHub({dir.path(), next.url(), false}).fetch(kRepo, kFile);
        ASSERT_TRUE(whole.ok()) << c.what << ": " << whole.error().message;
        EXPECT_EQ(read_file(*whole), c.file_changed ? changed : body) << c.what;
        const auto requests = next.range_requests();
        std::vector<std::string> ranges;
        for (auto it = requests.end() - static_cast<std::ptrdiff_t>(c.next_ranges.size());
             it != requests.end(); ++it) {
            ranges.push_back(it->first);
        }
        EXPECT_EQ(ranges, c.next_ranges) << c.what;
        EXPECT_EQ(requests[requests.size() - c.next_ranges.size()].second, "\"v1\"") << c.what;
        EXPECT_GE(log.count(c.log_part), 1) << c.what << ":\n" << log.text();
        EXPECT_TRUE(partial_files(dir.path()).empty()) << c.what;
    }
}

using dosario::test::FileSizeLimit;

// A download whose writing fails part way (the disk fills) keeps what its partial file held,
// its record, and the bytes it wrote before the write failed, whether it was appending the rest
// of a resumed file or writing the file from its start; the next download asks for the rest
// after them and keeps the whole file.
TEST(ModelHub, AWriteThatFailsPartWayKeepsThePartialFile) {
    const std::string body = patterned(kBodySize);
    struct Case {
        const char* what;
        bool resumed;            ///< a download cut short at half left a partial file before
        std::size_t limit;       ///< the most bytes a file may hold while the disk is full
        std::string next_range;  ///< the Range of the download after the disk has room again
    };
    const Case cases[] = {
        {"appending the rest", true, kBodySize * 3 / 4,
         "bytes=" + std::to_string(kBodySize * 3 / 4) + "-"},
        {"writing from the start", false, kBodySize / 4,
         "bytes=" + std::to_string(kBodySize / 4) + "-"},
    };
    for (const auto& c : cases) {
        LoopbackHub server(resumable_answer(body, "\"v1\""));
        TempDir dir;
        const fs::path repo = dir / "models--public-data--insightface";
        ModelHub hub({dir.path(), server.url(), false});
        std::string record_before;
        if (c.resumed) {
            server.cut = true;
            ASSERT_FALSE(hub.fetch(kRepo, kFile).ok()) << c.what;
            server.cut = false;
            const auto kept = partial_files(dir.path());
            ASSERT_EQ(kept.size(), 2u) << c.what;
            ASSERT_EQ(fs::file_size(repo / kept[0]), kBodySize / 2) << c.what;
            record_before = read_file(repo / kept[1]);
        }

        dosario::test::LogCapture log;
        {
            const FileSizeLimit full_disk(c.limit);
            auto failed = hub.fetch(kRepo, kFile);
            ASSERT_FALSE(failed.ok()) << c.what;
            EXPECT_NE(
                failed.error().message.find("cannot write " + repo.string() + "/.incomplete-"),
                std::string::npos)
                << c.what << ": " << failed.error().message;
        }
        EXPECT_EQ(log.count("Kept the partial download of " + std::string(kRepo) + "/" + kFile +
                            " (" + std::to_string(c.limit) + " bytes)"),
                  1)
            << c.what << ":\n"
            << log.text();
        const auto kept = partial_files(dir.path());
        ASSERT_EQ(kept.size(), 2u) << c.what;
        EXPECT_EQ(read_file(repo / kept[0]), body.substr(0, c.limit)) << c.what;
        const auto record = PartialRecord::parse(read_file(repo / kept[1]));
        ASSERT_TRUE(record.has_value()) << c.what;
        EXPECT_EQ(record->size, kBodySize) << c.what;
        if (c.resumed) {
            EXPECT_EQ(read_file(repo / kept[1]), record_before) << c.what;
        }
        EXPECT_FALSE(hub.cached(kRepo, kFile).ok()) << c.what;

        auto whole = hub.fetch(kRepo, kFile);
        ASSERT_TRUE(whole.ok()) << c.what << ": " << whole.error().message;
        EXPECT_EQ(read_file(*whole), body) << c.what;
        EXPECT_EQ(server.range_requests().back(),
                  std::make_pair(c.next_range, std::string("\"v1\"")))
            << c.what;
        EXPECT_TRUE(partial_files(dir.path()).empty()) << c.what;
    }
}

// An answer without what a resumed download needs to check (a strong ETag, the size, the
// SHA-256) leaves nothing when cut short: the next download asks for the whole file.
TEST(ModelHub, OnlyAnAnswerThatCanBeCheckedLeavesAPartialToResume) {
    const std::string body = patterned(kBodySize);
    const auto sha = '"' + dosario::test::sha256_hex(body) + '"';
    const auto size = std::to_string(kBodySize);
    struct Case {
        const char* what;
        Headers headers;
        bool sized;
    };
    const Case cases[] = {
        {"weak ETag",
         {{"X-Linked-Size", size}, {"X-Linked-Etag", sha}, {"ETag", "W/\"v1\""}},
         true},
        {"unquoted ETag", {{"X-Linked-Size", size}, {"X-Linked-Etag", sha}, {"ETag", "v1"}}, true},
        {"no ETag", {{"X-Linked-Size", size}, {"X-Linked-Etag", sha}}, true},
        {"no SHA-256", {{"X-Linked-Size", size}, {"ETag", "\"v1\""}}, true},
        {"no size", {{"X-Linked-Etag", sha}, {"ETag", "\"v1\""}}, false},
    };
    for (const auto& c : cases) {
        HubAnswer answer;
        answer.body = body;
        answer.headers = c.headers;
        answer.sized = c.sized;
        LoopbackHub server(answer);
        server.cut = true;
        TempDir dir;
        ModelHub hub({dir.path(), server.url(), false});
        EXPECT_FALSE(hub.fetch(kRepo, kFile).ok()) << c.what;
        EXPECT_TRUE(partial_files(dir.path()).empty()) << c.what;
        server.cut = false;
        auto whole = hub.fetch(kRepo, kFile);
        ASSERT_TRUE(whole.ok()) << c.what << ": " << whole.error().message;
        EXPECT_EQ(read_file(*whole), body) << c.what;
        EXPECT_EQ(server.range_requests().back().first, "") << c.what;
    }
}

// The tidying before each look-up keeps a partial download that a later one can resume: one
// whose record names, by the partial file's own name, a file of the repository the cache still
// lacks, of which it holds some but not all. Anything else goes.
TEST(ModelHub, OnlyAResumablePartialSurvivesTheTidying) {
    TempDir dir;
    const fs::path repo = dir / "models--public-data--insightface";
    fs::create_directories(repo);
    const auto record = [](std::string file, std::uint64_t size) {
        return sample_record(std::move(file), size).text();
    };
    const auto put = [&](const std::string& file, const std::string& data,
                         const std::optional<std::string>& text,
                         std::optional<std::string> name = std::nullopt) {
        const std::string n = name.value_or(partial_name("main", file));
        if (!data.empty()) write_file(repo / n, data);
        if (text) write_file(repo / (n + ".resume"), *text);
        return n;
    };
    const std::string kept = put("models/a.onnx", "first half", record("models/a.onnx", 20));
    put("models/b.onnx", "first half", record("models/c.onnx", 20));  // another file's record
    put("models/d.onnx", "first half", "dosario partial download 1\nrevision main\n");  // cut
    put("models/e.onnx", "", record("models/e.onnx", 20));            // no partial file
    put("models/f.onnx", "all of it!", record("models/f.onnx", 10));  // nothing left to get
    put("models/g.onnx", "first half", std::nullopt);                 // no record
    put(kFile, "first half", record(kFile, 20));                      // the cache holds it by now
    fs::create_directories(repo / "refs");
    write_file(repo / "refs" / "main", kCommit);
    fs::create_directories(repo / "snapshots" / kCommit / "models" / "buffalo_l");
    write_file(repo / "snapshots" / kCommit / kFile, "cached");

    ModelHub offline({dir.path(), "http://127.0.0.1:9", true});
    EXPECT_TRUE(offline.fetch(kRepo, kFile).ok());
    EXPECT_EQ(partial_files(dir.path()), (std::vector<std::string>{kept, kept + ".resume"}));
}

// The answer's Content-Range, and the record of a partial download as read back: only what
// holds together is taken.
TEST(ModelHub, ContentRangesAndRecordsAreReadStrictly) {
    const std::pair<const char*, std::optional<std::array<std::uint64_t, 3>>> ranges[] = {
        {"bytes 100-199/200", std::array<std::uint64_t, 3>{100, 199, 200}},
        {"Bytes 0-0/1", std::array<std::uint64_t, 3>{0, 0, 1}},
        {"bytes 100-199/*", std::nullopt},
        {"bytes 100-200/200", std::nullopt},
        {"bytes 200-100/300", std::nullopt},
        {"bytes -1-199/200", std::nullopt},
        {"bytes +1-199/200", std::nullopt},
        {"bytes 1-199/200 ", std::nullopt},
        {"bytes 1-99999999999999999999/200", std::nullopt},
        {"items 1-2/3", std::nullopt},
        {"bytes=1-2/3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, want] : ranges) {
        const auto got = parse_content_range(text);
        ASSERT_EQ(got.has_value(), want.has_value()) << text;
        if (got) {
            EXPECT_EQ((std::array<std::uint64_t, 3>{got->first, got->last, got->total}), *want)
                << text;
        }
    }

    const PartialRecord r = sample_record("models/buffalo_l/w600k_r50.onnx", 174383860);
    const auto read_back = PartialRecord::parse(r.text());
    ASSERT_TRUE(read_back.has_value());
    EXPECT_EQ(read_back->text(), r.text());
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = r.text();
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::pair<const char*, std::string> bad[] = {
        {"cut short", r.text().substr(0, r.text().size() - 1)},
        {"empty", ""},
        {"weak tag", with("etag \"v1\"", "etag W/\"v1\"")},
        {"size 0", with("size 174383860", "size 0")},
        {"signed size", with("size 174383860", "size +174383860")},
        {"short hash", with(std::string(64, 'a'), std::string(63, 'a'))},
        {"commit in capitals", with(kCommit, "0123456789ABCDEF0123456789abcdef01234567")},
        {"a field twice", r.text() + "size 1\n"},
        {"fields in another order", with("revision main\nfile models/buffalo_l/w600k_r50.onnx",
                                         "file models/buffalo_l/w600k_r50.onnx\nrevision main")},
        {"a size with a leading zero", with("size 174383860", "size 0174383860")},
        {"an unknown field", with("size", "length")},
        {"another format", with("partial download 1", "partial download 2")},
        {"a line end in a name", with("file models", "file \rmodels")},
        {"zeros of a lost write", std::string(r.text().size(), '\0')},
    };
    for (const auto& [what, text] : bad) EXPECT_FALSE(PartialRecord::parse(text)) << what;
}
