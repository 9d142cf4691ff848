#include "gui/biometrics/model_hub.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/biometrics/hub_response.hpp"
#include "gui/http/http_message.hpp"
#include "gui/regular_file.hpp"
#include "gui/wire/form_urlencode.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
namespace {

std::string env_or_empty(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

bool is_truthy(std::string v) {
    for (auto& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

bool is_commit_hash(std::string_view s) {
    if (s.size() != 40) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

/// A repository id is ORG/NAME with plain name characters; nothing that could leave the cache.
bool is_valid_repo(std::string_view repo) {
    const auto slash = repo.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == repo.size()) return false;
    if (repo.find('/', slash + 1) != std::string_view::npos) return false;
    for (std::size_t i = 0; i < repo.size(); ++i) {
        const char c = repo[i];
        if (i == slash) continue;
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    }
    return repo.find("..") == std::string_view::npos;
}

/// A relative file path inside a repository: no empty, "." or ".." segment, no absolute path.
bool is_valid_filename(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const auto seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
        }
        start = end + 1;
    }
    return true;
}

std::string repo_folder(std::string_view repo) {
    std::string out = "models--";
    for (char c : repo) {
        if (c == '/') {
            out += "--";
        } else {
            out += c;
        }
    }
    return out;
}

std::string trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string url_encode_path(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const auto end = path.find('/', start);
        out += encode_path_segment(path.substr(start, end - start));
        if (end == std::string_view::npos) break;
        out += '/';
        start = end + 1;
    }
    return out;
}

using Clock = std::chrono::steady_clock;

/// @brief Tells a stalled transfer: one that moved fewer than `rate` bytes per second over the
/// last `window`.
class StallWatch {
  public:
    StallWatch(std::uint64_t rate, std::chrono::milliseconds window)
        : rate_(rate), window_(window) {}

    /// Notes that `bytes` had arrived by `now`; true when the transfer has stalled.
    [[nodiscard]] bool stalled(Clock::time_point now, std::uint64_t bytes) {
        if (window_.count() <= 0) return false;
        if (samples_.empty() || now - samples_.back().first >= window_ / 32) {
            samples_.emplace_back(now, bytes);
        }
        // The oldest sample kept is the newest one at least a window old.
        while (samples_.size() > 1 && samples_[1].first <= now - window_) samples_.pop_front();
        const auto& [since, bytes_then] = samples_.front();
        if (now - since < window_) return false;
        const auto needed =
            static_cast<double>(rate_) * std::chrono::duration<double>(window_).count();
        return static_cast<double>(bytes - bytes_then) < needed;
    }

  private:
    std::uint64_t rate_;
    std::chrono::milliseconds window_;
    std::deque<std::pair<Clock::time_point, std::uint64_t>> samples_;
};

struct Download {
    Download(std::string name, const ModelHub::Options& options)
        : name(std::move(name)),
          options(options),
          stall(options.stall_rate, options.stall_time),
          next_progress(Clock::now() + options.progress_interval),
          sha(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (sha == nullptr || EVP_DigestInit_ex(sha.get(), EVP_sha256(), nullptr) != 1) {
            sha.reset();
        }
    }

    std::string name;  ///< repository and file, for the log and messages
    const ModelHub::Options& options;
    int fd = -1;
    int write_error = 0;  ///< errno of a failed write
    std::uint64_t bytes = 0;
    HubResponse response;
    StallWatch stall;
    bool stalled = false;
    Clock::time_point next_progress;
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> sha;

    /// The size of the whole file as far as the hub said, for the log.
    [[nodiscard]] std::string total_text(curl_off_t content_length) const {
        if (content_length > 0) return std::to_string(content_length);
        if (auto stated = response.stated_size(); stated && *stated)
            return std::to_string(**stated);
        return "an unstated number of";
    }

    /// The SHA-256 of what has arrived, in lowercase hex; empty when it could not be computed.
    [[nodiscard]] std::string sha256_hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (sha == nullptr || EVP_DigestFinal_ex(sha.get(), digest, &size) != 1) return {};
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < size; ++i) {
            out += kHex[digest[i] >> 4];
            out += kHex[digest[i] & 15];
        }
        return out;
    }
};

std::size_t on_body(char* data, std::size_t size, std::size_t n, void* user) {
    auto* d = static_cast<Download*>(user);
    const std::size_t total = size * n;
    std::size_t done = 0;
    while (done < total) {
        const auto w = ::write(d->fd, data + done, total - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            d->write_error = errno;
            return 0;  // ends the transfer
        }
        done += static_cast<std::size_t>(w);
    }
    d->bytes += total;
    if (d->sha != nullptr && EVP_DigestUpdate(d->sha.get(), data, total) != 1) d->sha.reset();
    return total;
}

std::size_t on_header(char* data, std::size_t size, std::size_t n, void* user) {
    static_cast<Download*>(user)->response.add_header_line(std::string_view(data, size * n));
    return size * n;
}

/// Called by curl while the transfer runs (about once a second when nothing arrives): logs the
/// progress now and then, and ends a stalled transfer.
int on_progress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* d = static_cast<Download*>(user);
    const auto now = Clock::now();
    if (now >= d->next_progress) {
        d->next_progress = now + d->options.progress_interval;
        DLOG_INFO(log::get("dosario_gui::biometrics::hub"), "Downloading {}: {} of {} bytes",
                  d->name, d->bytes, d->total_text(dltotal));
    }
    if (d->stall.stalled(now, d->bytes)) {
        d->stalled = true;
        return 1;  // ends the transfer
    }
    return 0;
}

/// "1024 bytes/s for 30 s", the stall rule in words.
std::string stall_rule(const ModelHub::Options& o) {
    const auto ms = o.stall_time.count();
    const std::string time =
        ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    return std::to_string(o.stall_rate) + " bytes/s for " + time;
}

constexpr std::string_view kPartialPrefix = ".incomplete-";

/// The partial download of one file at one revision: the same name every time, so that a
/// download cut short (the program stopped, the power gone) is taken over by the next one
/// instead of staying beside it. The name is a hash (64-bit FNV-1a) of revision and file name.
fs::path partial_path(const fs::path& root, std::string_view revision, std::string_view filename) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&](std::string_view text) {
        for (unsigned char c : text) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    };
    mix(revision);
    mix(std::string_view("\0", 1));
    mix(filename);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(kPartialPrefix);
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(h >> shift) & 15];
    return root / name;
}

/// Whether the open file `fd` is still the one named `path` (not renamed or removed since).
bool still_named(int fd, const fs::path& path) {
    struct stat open_st {};
    struct stat path_st {};
    return ::fstat(fd, &open_st) == 0 && ::lstat(path.c_str(), &path_st) == 0 &&
           open_st.st_dev == path_st.st_dev && open_st.st_ino == path_st.st_ino;
}

/// A partial file under an exclusive lock, held by one download at a time; closed (and the lock
/// given up) when destroyed. A file whose lock can be taken belongs to no running download.
class PartialFile {
  public:
    /// Opens (creating it) and locks `path`, waiting while another download holds it, and
    /// empties it.
    static Result<PartialFile> take(const fs::path& path) {
        for (;;) {
            const int fd =
                ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
            if (fd < 0) return Error{"cannot write " + path.string() + ": " + std::strerror(errno)};
            PartialFile file(fd);
            int rc = 0;
            while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (rc != 0) return Error{"cannot lock " + path.string() + ": " + std::strerror(errno)};
            // The download that held the lock may have renamed the file into the cache or
            // removed it meanwhile: then start over with the file now at the path.
            if (!still_named(fd, path)) continue;
            if (::ftruncate(fd, 0) != 0) {
                return Error{"cannot write " + path.string() + ": " + std::strerror(errno)};
            }
            return file;
        }
    }
    PartialFile(PartialFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    PartialFile& operator=(PartialFile&&) = delete;
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int fd() const { return fd_; }

  private:
    explicit PartialFile(int fd) : fd_(fd) {}
    int fd_;
};

/// Removes the partial files in a repository's folder that no running download holds: those left
/// by downloads that were cut short.
void remove_stale_partials(const fs::path& root) {
    std::error_code ec;
    fs::directory_iterator it(root, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (!name.starts_with(kPartialPrefix) || !it->is_regular_file(ec) || it->is_symlink(ec)) {
            continue;
        }
        const int fd =
            ::open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
        if (fd < 0) continue;
        // Removed under its lock: a download waiting for the same file finds it gone and
        // starts over with a new one.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, it->path())) {
            if (::unlink(it->path().c_str()) == 0) {
                DLOG_INFO(log::get("dosario_gui::biometrics::hub"),
                          "Removed the partial download {}", it->path().string());
            }
        }
        ::close(fd);
    }
}

/// Why the cache did not give a file: it does not hold it, what it holds is faulty (a download
/// replaces it), or the request itself is not valid (nothing is downloaded).
struct CacheMiss {
    enum class Kind { Absent, Faulty, Invalid } kind;
    std::string message;
    /// Absent: the reference that was there but named no commit (empty or garbled, as a power
    /// cut may leave it), and how; it was taken as absent.
    std::string unusable_ref;
    /// Absent: the revision is a name, and no usable reference to it was found.
    bool without_ref = false;
};

Result<fs::path, CacheMiss> look_up(const fs::path& cache_dir, std::string_view repo,
                                    std::string_view filename, std::string_view revision) {
    const auto invalid = [](std::string message) {
        return CacheMiss{CacheMiss::Kind::Invalid, std::move(message), {}, false};
    };
    const auto fault = [](std::string message) {
        return CacheMiss{CacheMiss::Kind::Faulty, std::move(message), {}, false};
    };
    const auto absent = [&] {
        return CacheMiss{CacheMiss::Kind::Absent,
                         "not in the cache: " + std::string(repo) + "/" + std::string(filename),
                         {},
                         false};
    };
    if (!is_valid_repo(repo)) return invalid("invalid repository id: " + std::string(repo));
    if (!is_valid_filename(filename)) return invalid("invalid file name: " + std::string(filename));
    const fs::path root = cache_dir / repo_folder(repo);
    std::string commit(revision);
    if (!is_commit_hash(revision)) {
        if (!is_valid_filename(revision)) return invalid("invalid revision: " + commit);
        const fs::path ref = root / "refs" / fs::path(std::string(revision));
        std::error_code ec;
        const auto no_ref = [&](std::string unusable) {
            auto miss = absent();
            miss.unusable_ref = std::move(unusable);
            miss.without_ref = true;
            return miss;
        };
        if (!fs::exists(fs::symlink_status(ref, ec))) return no_ref({});
        auto text = read_regular_file(ref, 4096);
        if (!text) {
            return fault("unreadable reference in the cache for " + std::string(repo) + ": " +
                         text.error().message);
        }
        commit = trim(text->substr(0, text->find('\n')));
        if (!is_commit_hash(commit) && !is_valid_filename(commit)) {
            return no_ref(ref.string() + (commit.empty() ? " is empty" : " names no commit"));
        }
    }
    const fs::path file = root / "snapshots" / commit / fs::path(std::string(filename));
    std::error_code ec;
    if (commit != revision && !fs::is_directory(root / "snapshots" / commit, ec)) {
        return fault("bad reference in the cache for " + std::string(repo) + ": " +
                     (root / "refs" / fs::path(std::string(revision))).string() + " names \"" +
                     commit + "\", of which the cache holds no snapshot");
    }
    if (!fs::is_regular_file(file, ec)) return absent();
    return file;
}

/// The file `filename` in each snapshot of the repository folder `root` (named by a commit)
/// that holds it.
std::vector<fs::path> snapshots_holding(const fs::path& root, std::string_view filename) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::directory_iterator it(root / "snapshots", ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!is_commit_hash(it->path().filename().string())) continue;
        const fs::path file = it->path() / fs::path(std::string(filename));
        std::error_code file_ec;
        if (fs::is_regular_file(file, file_ec)) found.push_back(file);
    }
    return found;
}

void curl_init_once() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

}  // namespace

ModelHub::Options ModelHub::options_from_environment() {
    Options o;
    if (auto v = env_or_empty("HF_HUB_CACHE"); !v.empty()) {
        o.cache_dir = v;
    } else if (auto h = env_or_empty("HF_HOME"); !h.empty()) {
        o.cache_dir = fs::path(h) / "hub";
    } else if (auto x = env_or_empty("XDG_CACHE_HOME"); !x.empty()) {
        o.cache_dir = fs::path(x) / "huggingface" / "hub";
    } else {
        o.cache_dir = fs::path(env_or_empty("HOME")) / ".cache" / "huggingface" / "hub";
    }
    if (auto e = env_or_empty("HF_ENDPOINT"); !e.empty()) {
        while (!e.empty() && e.back() == '/') e.pop_back();
        o.endpoint = e;
    }
    o.offline = is_truthy(env_or_empty("HF_HUB_OFFLINE"));
    if (auto t = env_or_empty("HF_HUB_DOWNLOAD_TIMEOUT"); !t.empty()) {
        double seconds = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), seconds);
        if (ec == std::errc() && end == t.data() + t.size() && seconds >= 0.001 &&
            seconds <= 86400) {
            o.stall_time = std::chrono::milliseconds(std::llround(seconds * 1000));
        } else {
            DLOG_WARN(log::get("dosario_gui::biometrics::hub"),
                      "HF_HUB_DOWNLOAD_TIMEOUT \"{}\" is not a number of seconds from 0.001 to "
                      "86400; a download may stall for {} s",
                      t.substr(0, 40), o.stall_time.count() / 1000);
        }
    }
    return o;
}

std::optional<std::string> repo_commit_of(std::string_view head_line) {
    const HeadLine line = parse_head_line(head_line);
    if (line.kind != HeadLine::Kind::Header) return std::nullopt;
    std::string name = line.name;
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "x-repo-commit" || !is_commit_hash(line.value)) return std::nullopt;
    return line.value;
}

Result<fs::path> ModelHub::cached(std::string_view repo, std::string_view filename,
                                  std::string_view revision) const {
    auto hit = look_up(options_.cache_dir, repo, filename, revision);
    if (!hit) return Error{hit.error().message};
    return *hit;
}

Result<fs::path> ModelHub::fetch(std::string_view repo, std::string_view filename,
                                 std::string_view revision) const {
    auto log = log::get("dosario_gui::biometrics::hub");
    auto hit = look_up(options_.cache_dir, repo, filename, revision);
    if (!hit && hit.error().kind == CacheMiss::Kind::Invalid) return Error{hit.error().message};
    remove_stale_partials(options_.cache_dir / repo_folder(repo));
    if (hit) return *hit;
    const auto& miss = hit.error();
    if (!miss.unusable_ref.empty()) {
        DLOG_WARN(log, "The model cache's reference {}: taken as absent", miss.unusable_ref);
    }
    if (options_.offline) {
        if (miss.kind == CacheMiss::Kind::Faulty) {
            return Error{miss.message + " (offline mode: not downloaded again)"};
        }
        // Without a usable reference the file is taken from the one snapshot that holds it;
        // of several, none is known to be the revision's.
        if (miss.without_ref) {
            const auto held = snapshots_holding(options_.cache_dir / repo_folder(repo), filename);
            if (held.size() == 1) {
                DLOG_WARN(log,
                          "Offline and without a usable reference to {} of {}: taking {}, the "
                          "one cached snapshot that holds {}",
                          revision, repo, held.front().string(), filename);
                return held.front();
            }
            if (held.size() > 1) {
                return Error{"offline mode and " + std::string(repo) + "/" + std::string(filename) +
                             " is in " + std::to_string(held.size()) +
                             " snapshots of the cache at " + options_.cache_dir.string() +
                             ", and no usable reference names one of them"};
            }
        }
        std::string why;
        if (!miss.unusable_ref.empty()) why = " (the reference " + miss.unusable_ref + ")";
        return Error{"offline mode and " + std::string(repo) + "/" + std::string(filename) +
                     " is not in the cache at " + options_.cache_dir.string() + why};
    }
    if (miss.kind == CacheMiss::Kind::Faulty) {
        DLOG_WARN(log::get("dosario_gui::biometrics::hub"), "Downloading again: {}", miss.message);
    }
    return download(repo, filename, revision);
}

Result<fs::path> ModelHub::fetch_again(std::string_view repo, std::string_view filename,
                                       std::string_view revision) const {
    auto hit = look_up(options_.cache_dir, repo, filename, revision);
    if (!hit) return fetch(repo, filename, revision);
    if (options_.offline) {
        return Error{"the cached file " + hit->string() +
                     " is damaged (offline mode: not downloaded again)"};
    }
    fs::path aside = *hit;
    aside += ".damaged";
    std::error_code ec;
    fs::rename(*hit, aside, ec);
    // Gone already: another start set it aside first.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        return Error{"cannot set the damaged file " + hit->string() + " aside: " + ec.message()};
    }
    if (!ec) {
        DLOG_WARN(log::get("dosario_gui::biometrics::hub"),
                  "Set the damaged model file {} aside as {}; downloading it again", hit->string(),
                  aside.string());
    }
    return fetch(repo, filename, revision);
}

Result<fs::path> ModelHub::download(std::string_view repo, std::string_view filename,
                                    std::string_view revision) const {
    auto log = log::get("dosario_gui::biometrics::hub");
    curl_init_once();
    const std::string url = options_.endpoint + "/" + url_encode_path(repo) + "/resolve/" +
                            encode_path_segment(revision) + "/" + url_encode_path(filename);
    const fs::path root = options_.cache_dir / repo_folder(repo);
    std::error_code ec;
    fs::create_directories(root / "snapshots", ec);
    if (ec) return Error{"cannot create the model cache at " + root.string() + ": " + ec.message()};

    // Written aside and renamed into place once whole, so that no reader sees part of a model.
    const fs::path tmp = partial_path(root, revision, filename);
    auto partial = PartialFile::take(tmp);
    if (!partial) return partial.error();
    // Another run may have finished this file while this one waited for the partial file.
    if (auto hit = look_up(options_.cache_dir, repo, filename, revision)) {
        ::unlink(tmp.c_str());
        return *hit;
    }
    Download d(std::string(repo) + "/" + std::string(filename), options_);
    d.fd = partial->fd();

    DLOG_INFO(log, "Downloading {}", url);
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    char err[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &d);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &d);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &d);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "dosario/0.1");
    const CURLcode rc = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    auto fail = [&](std::string msg) -> Result<fs::path> {
        fs::remove(tmp, ec);
        return Error{std::move(msg)};
    };
    curl_off_t content_length = -1;
    curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &content_length);
    if (d.stalled) {
        return fail("the model hub " + options_.endpoint + " stalled while sending " + d.name +
                    ": less than " + stall_rule(options_) + " (" + std::to_string(d.bytes) +
                    " of " + d.total_text(content_length) + " bytes received)");
    }
    if (d.write_error != 0) {
        return fail("cannot write " + tmp.string() + ": " + std::strerror(d.write_error));
    }
    if (rc != CURLE_OK) {
        return fail("download of " + url +
                    " failed: " + (err[0] != '\0' ? std::string(err) : curl_easy_strerror(rc)));
    }
    if (status != 200)
        return fail("download of " + url + " failed with status " + std::to_string(status));
    // Only a whole file is kept: a body that ends early without error (one delimited by the
    // connection's end, cut by a proxy) must not enter the cache.
    const auto not_whole = [&](std::uint64_t announced) {
        return fail("download of " + url + " refused: " + std::to_string(d.bytes) +
                    " bytes received, the hub announced " + std::to_string(announced));
    };
    if (content_length >= 0 && d.bytes != static_cast<std::uint64_t>(content_length)) {
        return not_whole(static_cast<std::uint64_t>(content_length));
    }
    const auto stated_size = d.response.stated_size();
    if (!stated_size) {
        return fail("download of " + url + " refused: " + stated_size.error().message);
    }
    if (*stated_size && d.bytes != **stated_size) return not_whole(**stated_size);
    if (const auto stated_sha = d.response.stated_sha256()) {
        const auto sha = d.sha256_hex();
        if (sha != *stated_sha) {
            return fail("download of " + url + " refused: its SHA-256 is " +
                        (sha.empty() ? std::string("unknown") : sha) + ", the hub stated " +
                        *stated_sha);
        }
    }
    if (::fsync(d.fd) != 0) {
        return fail("cannot write " + tmp.string() + ": " + std::strerror(errno));
    }
    if (!is_commit_hash(d.response.commit)) {
        return fail("download of " + url + " did not name a valid repository commit");
    }
    const fs::path target =
        root / "snapshots" / d.response.commit / fs::path(std::string(filename));
    fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    fs::rename(tmp, target, ec);
    if (ec) return fail("cannot store " + target.string() + ": " + ec.message());
    DLOG_INFO(log, "Downloaded {}: {} bytes", d.name, d.bytes);
    if (!is_commit_hash(revision)) {
        // Replaced whole and flushed, like the file itself: a power cut leaves the old reference
        // or the new one, never an empty one. The file is kept if this fails: a later start
        // finds it through its snapshot, or downloads it again.
        const fs::path ref = root / "refs" / fs::path(std::string(revision));
        fs::create_directories(ref.parent_path(), ec);
        if (auto written = write_regular_file(ref, d.response.commit, 0644); !written) {
            DLOG_WARN(log, "Failed to write the model cache's reference {}: {}", ref.string(),
                      written.error().message);
        }
    }
    return target;
}

}  // namespace dosario::gui
