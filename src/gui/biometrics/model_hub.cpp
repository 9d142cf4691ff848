#include "gui/biometrics/model_hub.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include <curl/curl.h>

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

struct Download {
    std::FILE* file = nullptr;
    std::string commit;
};

std::size_t on_body(char* data, std::size_t size, std::size_t n, void* user) {
    auto* d = static_cast<Download*>(user);
    return std::fwrite(data, size, n, d->file) * size;
}

std::size_t on_header(char* data, std::size_t size, std::size_t n, void* user) {
    auto* d = static_cast<Download*>(user);
    const std::string_view line(data, size * n);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string name(line.substr(0, colon));
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "x-repo-commit") d->commit = trim(std::string(line.substr(colon + 1)));
    }
    return size * n;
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
    return o;
}

Result<fs::path> ModelHub::cached(std::string_view repo, std::string_view filename,
                                  std::string_view revision) const {
    if (!is_valid_repo(repo)) return Error{"invalid repository id: " + std::string(repo)};
    if (!is_valid_filename(filename)) return Error{"invalid file name: " + std::string(filename)};
    const fs::path root = options_.cache_dir / repo_folder(repo);
    std::string commit(revision);
    if (!is_commit_hash(revision)) {
        if (!is_valid_filename(revision)) return Error{"invalid revision: " + commit};
        std::ifstream ref(root / "refs" / fs::path(std::string(revision)));
        if (!ref) {
            return Error{"not in the cache: " + std::string(repo) + "/" + std::string(filename)};
        }
        std::getline(ref, commit);
        commit = trim(commit);
        if (!is_commit_hash(commit) && !is_valid_filename(commit)) {
            return Error{"malformed reference in the cache for " + std::string(repo)};
        }
    }
    const fs::path file = root / "snapshots" / commit / fs::path(std::string(filename));
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return Error{"not in the cache: " + std::string(repo) + "/" + std::string(filename)};
    }
    return file;
}

Result<fs::path> ModelHub::fetch(std::string_view repo, std::string_view filename,
                                 std::string_view revision) const {
    auto hit = cached(repo, filename, revision);
    if (hit) return hit;
    if (!is_valid_repo(repo) || !is_valid_filename(filename)) return hit.error();
    if (options_.offline) {
        return Error{"offline mode and " + std::string(repo) + "/" + std::string(filename) +
                     " is not in the cache at " + options_.cache_dir.string()};
    }
    return download(repo, filename, revision);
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

    std::random_device rd;
    const fs::path tmp = root / (".incomplete-" + std::to_string(rd()));
    Download d;
    d.file = std::fopen(tmp.c_str(), "wb");
    if (d.file == nullptr) return Error{"cannot write " + tmp.string()};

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
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "dosario/0.1");
    const CURLcode rc = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    const bool written = std::fclose(d.file) == 0;
    auto fail = [&](std::string msg) -> Result<fs::path> {
        fs::remove(tmp, ec);
        return Error{std::move(msg)};
    };
    if (rc != CURLE_OK) {
        return fail("download of " + url +
                    " failed: " + (err[0] != '\0' ? std::string(err) : curl_easy_strerror(rc)));
    }
    if (status != 200)
        return fail("download of " + url + " failed with status " + std::to_string(status));
    if (!written) return fail("cannot write " + tmp.string());
    if (!is_commit_hash(d.commit)) {
        return fail("download of " + url + " did not name a valid repository commit");
    }
    const fs::path target = root / "snapshots" / d.commit / fs::path(std::string(filename));
    fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot create " + target.parent_path().string() + ": " + ec.message());
    fs::rename(tmp, target, ec);
    if (ec) return fail("cannot store " + target.string() + ": " + ec.message());
    if (!is_commit_hash(revision)) {
        fs::create_directories(root / "refs", ec);
        std::ofstream ref(root / "refs" / fs::path(std::string(revision)), std::ios::trunc);
        ref << d.commit;
    }
    return target;
}

}  // namespace dosario::gui
