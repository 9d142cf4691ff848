#include "gui/biometrics/model_hub.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/biometrics/hub_partial.hpp"
#include "gui/biometrics/hub_transfer.hpp"
#include "gui/http/http_message.hpp"
#include "gui/regular_file.hpp"
#include "gui/wire/form_urlencode.hpp"
#include "model/hex.hpp"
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
    return model::is_lower_hex(s, 40);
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

/// The longest record of a partial download that is read.
constexpr std::size_t kMaxRecordBytes = 16384;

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

/// What the partial file held under `partial` holds the start of, when its record at
/// `record_path` says so: nothing when there is no usable record, or the file holds none or all
/// of the file it names.
std::optional<ResumePoint> recorded_start(const PartialFile& partial, const fs::path& record_path) {
    const auto size = partial.size();
    if (!size || *size == 0) return std::nullopt;
    auto text = read_regular_file(record_path, kMaxRecordBytes);
    if (!text) return std::nullopt;
    auto record = PartialRecord::parse(*text);
    if (!record || *size >= record->size) return std::nullopt;
    return ResumePoint{std::move(*record), *size};
}

/// Whether a later download can resume the partial file `name` of the repository, held under
/// `partial`: its record names, by that very name, a file of the repository that the cache
/// still lacks, and it holds some but not all of that file.
bool resumable_later(const fs::path& cache_dir, std::string_view repo, const PartialFile& partial,
                     const std::string& name, const fs::path& record_path) {
    const auto start = recorded_start(partial, record_path);
    if (!start) return false;
    const PartialRecord& record = start->record;
    if (partial_name(record.revision, record.file) != name) return false;
    const auto hit = look_up(cache_dir, repo, record.file, record.revision);
    return !hit && hit.error().kind != CacheMiss::Kind::Invalid;
}

/// Tidies the partial downloads in a repository's folder that no running download holds: those
/// left by downloads cut short are removed unless a later download can resume them, and so are
/// records left without their partial file.
void tidy_partials(const fs::path& cache_dir, std::string_view repo) {
    const fs::path root = cache_dir / repo_folder(repo);
    std::vector<fs::path> found;
    std::error_code ec;
    fs::directory_iterator it(root, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().starts_with(kPartialPrefix)) {
            found.push_back(it->path());
        }
    }
    auto log = log::get("dosario_gui::biometrics::hub");
    for (const auto& path : found) {
        const std::string name = path.filename().string();
        std::error_code st_ec;
        const auto status = fs::symlink_status(path, st_ec);
        if (st_ec) continue;
        if (name.ends_with(kPartialRecordSuffix)) {
            const fs::path data = root / name.substr(0, name.size() - kPartialRecordSuffix.size());
            struct stat data_st {};
            if (!fs::is_directory(status) && ::lstat(data.c_str(), &data_st) != 0 &&
                errno == ENOENT) {
                ::unlink(path.c_str());
            }
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        // Removed under its lock, the record first: a download waiting for the same file finds
        // it gone and starts over with a new one.
        auto partial = PartialFile::try_take(path);
        if (!partial) continue;
        fs::path record = path;
        record += kPartialRecordSuffix;
        if (resumable_later(cache_dir, repo, *partial, name, record)) continue;
        ::unlink(record.c_str());
        if (::unlink(path.c_str()) == 0) {
            DLOG_INFO(log, "Removed the partial download {}", path.string());
        }
    }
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
    tidy_partials(options_.cache_dir, repo);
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
    const fs::path tmp = root / partial_name(revision, filename);
    fs::path record = tmp;
    record += kPartialRecordSuffix;
    auto partial = PartialFile::take(tmp);
    if (!partial) return partial.error();
    // The record goes before the bytes it names; both under the lock.
    const auto discard = [&] {
        ::unlink(record.c_str());
        ::unlink(tmp.c_str());
    };
    // Another run may have finished this file while this one waited for the partial file.
    if (auto hit = look_up(options_.cache_dir, repo, filename, revision)) {
        discard();
        return *hit;
    }
    const std::string name = std::string(repo) + "/" + std::string(filename);
    const PartialTarget target{partial->fd(), tmp, record, std::string(revision),
                               std::string(filename)};
    // What a download of this very file left is resumed.
    auto resume = recorded_start(*partial, record);
    if (resume && (resume->record.revision != revision || resume->record.file != filename)) {
        resume.reset();
    }
    if (!resume) {
        if (auto empty = start_empty(target); !empty) return empty.error();
    }
    auto outcome = transfer_model_file(options_, url, name, target, resume);
    if (outcome.kind == TransferOutcome::Kind::Restart) {
        DLOG_WARN(log, "Downloading {} again from the start: {}", name, outcome.error);
        if (auto empty = start_empty(target); !empty) {
            discard();
            return empty.error();
        }
        outcome = transfer_model_file(options_, url, name, target, std::nullopt);
    }
    if (outcome.kind == TransferOutcome::Kind::Kept && outcome.bytes > 0) {
        DLOG_INFO(log, "Kept the partial download of {} ({} bytes) for the next download to resume",
                  name, outcome.bytes);
        return Error{outcome.error};
    }
    if (outcome.kind != TransferOutcome::Kind::Whole) {
        discard();
        return Error{outcome.error};
    }
    auto fail = [&](std::string msg) -> Result<fs::path> {
        discard();
        return Error{std::move(msg)};
    };
    if (::fsync(partial->fd()) != 0) {
        return fail("cannot write " + tmp.string() + ": " + std::strerror(errno));
    }
    const std::string& commit = outcome.response.commit;
    if (!is_commit_hash(commit)) {
        return fail("download of " + url + " did not name a valid repository commit");
    }
    const fs::path stored = root / "snapshots" / commit / fs::path(std::string(filename));
    fs::create_directories(stored.parent_path(), ec);
    if (ec) return fail("cannot create " + stored.parent_path().string() + ": " + ec.message());
    fs::rename(tmp, stored, ec);
    if (ec) return fail("cannot store " + stored.string() + ": " + ec.message());
    ::unlink(record.c_str());
    DLOG_INFO(log, "Downloaded {}: {} bytes", name, outcome.bytes);
    if (!is_commit_hash(revision)) {
        // Replaced whole and flushed, like the file itself: a power cut leaves the old reference
        // or the new one, never an empty one. The file is kept if this fails: a later start
        // finds it through its snapshot, or downloads it again.
        const fs::path ref = root / "refs" / fs::path(std::string(revision));
        fs::create_directories(ref.parent_path(), ec);
        if (auto written = write_regular_file(ref, commit, 0644); !written) {
            DLOG_WARN(log, "Failed to write the model cache's reference {}: {}", ref.string(),
                      written.error().message);
        }
    }
    return stored;
}

}  // namespace dosario::gui
