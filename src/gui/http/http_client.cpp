#include "gui/http/http_client.hpp"

#include <array>
#include <mutex>
#include <string>

#include <curl/curl.h>
#include <fmt/format.h>

#include "gui/fatal.hpp"

namespace dosario::gui {
namespace {

std::once_flag g_curl_init;

/// A header value may hold visible characters, spaces, tabs and bytes from 0x80 up.
bool valid_header_value(std::string_view v) {
    for (char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    }
    return true;
}

bool valid_header_name(std::string_view n) {
    if (n.empty()) return false;
    for (char ch : n) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F || ch == ':') return false;
    }
    return true;
}

bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct Transfer {
    const HttpClient::HeadHandler* on_head;
    const HttpClient::ChunkHandler* on_chunk;
    ResponseHead head;
    bool head_done = false;
    bool stopped = false;

    bool finish_head() {
        head_done = true;
        if (!(*on_head)(head)) {
            stopped = true;
            return false;
        }
        return true;
    }
};

std::size_t on_header(char* buffer, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t len = size * n;
    const std::string_view line(buffer, len);
    if (t->head_done) return len;  // trailers
    auto parsed = parse_head_line(line);
    switch (parsed.kind) {
        case HeadLine::Kind::Status:
            t->head.headers.clear();
            t->head.status = parsed.status;
            return len;
        case HeadLine::Kind::End: {
            const int status = t->head.status;
            if (status >= 100 && status < 200) return len;
            if (is_redirect(status) && t->head.headers.contains("location")) return len;
            return t->finish_head() ? len : 0;
        }
        case HeadLine::Kind::Header:
            t->head.headers.add(std::move(parsed.name), std::move(parsed.value));
            return len;
        case HeadLine::Kind::Other:
            return len;
    }
    return len;
}

std::size_t on_body(char* ptr, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t len = size * n;
    if (!t->head_done && !t->finish_head()) return CURL_WRITEFUNC_ERROR;
    if (!(*t->on_chunk)(std::string_view(ptr, len))) {
        t->stopped = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return len;
}

bool is_connect_code(CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct HttpClient::Share {
    CURLSH* handle = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<Share*>(user)->locks[static_cast<std::size_t>(data)].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* user) {
        static_cast<Share*>(user)->locks[static_cast<std::size_t>(data)].unlock();
    }
    ~Share() {
        if (handle) curl_share_cleanup(handle);
    }
};

HttpClient::HttpClient(std::chrono::milliseconds timeout)
    : share_(std::make_unique<Share>()), timeout_(timeout) {}

HttpClient::~HttpClient() = default;

HttpResult<std::shared_ptr<HttpClient>> HttpClient::build(std::chrono::milliseconds timeout) {
    CURLcode init = CURLE_OK;
    std::call_once(g_curl_init, [&] { init = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (init != CURLE_OK) {
        return HttpError{HttpError::Kind::Builder,
                         fmt::format("failed to initialise libcurl: {}", curl_easy_strerror(init))};
    }
    if (auto usable = check_request_timeout(timeout); !usable) {
        return HttpError{HttpError::Kind::Builder, usable.error().message};
    }
    std::shared_ptr<HttpClient> client(new HttpClient(timeout));
    Share& s = *client->share_;
    s.handle = curl_share_init();
    if (!s.handle)
        return HttpError{HttpError::Kind::Builder, "failed to create the connection pool"};
    curl_share_setopt(s.handle, CURLSHOPT_LOCKFUNC, &Share::lock);
    curl_share_setopt(s.handle, CURLSHOPT_UNLOCKFUNC, &Share::unlock);
    curl_share_setopt(s.handle, CURLSHOPT_USERDATA, &s);
    for (auto data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION}) {
        if (curl_share_setopt(s.handle, CURLSHOPT_SHARE, data) != CURLSHE_OK) {
            return HttpError{HttpError::Kind::Builder, "failed to share the connection pool"};
        }
    }
    return client;
}

HttpResult<bool> HttpClient::stream(const HttpRequest& request, const HeadHandler& on_head,
                                    const ChunkHandler& on_chunk) {
    const std::string url = request.full_url();
    auto builder_error = [&](std::string_view what) {
        return HttpError{HttpError::Kind::Builder,
                         fmt::format("builder error for url ({}): {}", url, what)};
    };
    // The address must parse as an absolute http or https URL.
    {
        CURLU* u = curl_url();
        if (!u) return builder_error("out of memory");
        const CURLUcode uc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
        char* scheme = nullptr;
        if (uc == CURLUE_OK) curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        const std::string sch = scheme ? scheme : "";
        curl_free(scheme);
        curl_url_cleanup(u);
        if (uc != CURLUE_OK) return builder_error(curl_url_strerror(uc));
        if (sch != "http" && sch != "https") return builder_error("URL scheme is not allowed");
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers.items()) {
        if (!valid_header_name(name)) {
            curl_slist_free_all(headers);
            return builder_error("invalid header name");
        }
        if (!valid_header_value(value)) {
            curl_slist_free_all(headers);
            return builder_error(fmt::format("invalid value for header {}", name));
        }
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers = curl_slist_append(headers, line.c_str());
    }
    if (request.method == HttpMethod::Post) headers = curl_slist_append(headers, "Expect:");

    CURL* h = curl_easy_init();
    if (!h) {
        curl_slist_free_all(headers);
        return builder_error("failed to create a request handle");
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    Transfer t{&on_head, &on_chunk, {}, false, false};
    const long ms = static_cast<long>(timeout_.count());
    curl_easy_setopt(h, CURLOPT_SHARE, share_->handle);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
    // Read time-out: fewer than one byte per second for the whole limit (whole seconds).
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (ms + 999) / 1000));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpMethod::Post) {
        static const std::string kEmpty;
        const std::string* body = request.body ? &*request.body : &kEmpty;
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode rc = curl_easy_perform(h);
    // Whether a request went out: on a connection made for it or on a reused one. A time-out
    // before that (no answer to the connection attempt, a TLS handshake that never ends) is a
    // failure to connect; the connect time tells neither, as a reused connection reports 0.
    long request_bytes = 0;
    curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &request_bytes);
    curl_easy_cleanup(h);
    curl_slist_free_all(headers);

    if (rc == CURLE_OK) {
        if (!t.head_done && !t.finish_head()) return false;
        return !t.stopped;
    }
    if (t.stopped) return false;
    std::string detail = curl_easy_strerror(rc);
    if (errbuf[0] != '\0') detail += fmt::format(" ({})", errbuf);
    HttpError err;
    err.timeout = rc == CURLE_OPERATION_TIMEDOUT;
    if (t.head_done) {
        err.kind = HttpError::Kind::Body;
        err.message = fmt::format("error reading a body from connection: {}", detail);
    } else {
        err.kind = HttpError::Kind::Request;
        err.connect = is_connect_code(rc) || (err.timeout && request_bytes == 0);
        err.message = fmt::format("error sending request for url ({}): {}", url, detail);
    }
    return err;
}

HttpResult<HttpResponse> HttpClient::send(const HttpRequest& request) {
    HttpResponse response;
    bool too_large = false;
    auto r = stream(
        request,
        [&](const ResponseHead& head) {
            response.head = head;
            return true;
        },
        [&](std::string_view chunk) {
            if (response.body.size() + chunk.size() > kMaxBodyBytes) {
                too_large = true;
                return false;
            }
            response.body.append(chunk);
            return true;
        });
    if (!r) return r.error();
    if (too_large) {
        return HttpError{HttpError::Kind::Body,
                         fmt::format("error reading a body from connection: the body exceeds {} "
                                     "bytes",
                                     kMaxBodyBytes)};
    }
    return response;
}

std::shared_ptr<HttpClient> build_http_client(const ApplicationSettings& settings) {
    auto client = HttpClient::build(settings.request_timeout_millis);
    if (!client) fatal("Failed to build the HTTP client", client.error().message);
    return *client;
}

}  // namespace dosario::gui
