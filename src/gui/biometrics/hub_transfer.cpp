#include "gui/biometrics/hub_transfer.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "gui/regular_file.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
namespace {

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

/// @brief The SHA-256 of the bytes given so far.
class Sha256 {
  public:
    Sha256() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) { restart(); }
    /// Starts over, as for no bytes.
    void restart() {
        failed_ = ctx_ == nullptr || EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) != 1;
    }
    void add(const char* data, std::size_t size) {
        if (!failed_ && EVP_DigestUpdate(ctx_.get(), data, size) != 1) failed_ = true;
    }
    /// In lowercase hex; empty when it could not be computed.
    [[nodiscard]] std::string hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (failed_ || EVP_DigestFinal_ex(ctx_.get(), digest, &size) != 1) return {};
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < size; ++i) {
            out += kHex[digest[i] >> 4];
            out += kHex[digest[i] & 15];
        }
        return out;
    }

  private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx_;
    bool failed_ = false;
};

/// What becomes of the body of the answer that carries one.
enum class Body {
    Pending,  ///< none of it has come yet
    Whole,    ///< the whole file, written from the start of the partial file
    Rest,     ///< the rest of the file, appended to what the partial file holds
    Ignored,  ///< an error page, not written
};

struct Download {
    Download(const ModelHub::Options& options, std::string name, const PartialTarget& target,
             const std::optional<ResumePoint>& resume, CURL* curl)
        : options(options),
          name(std::move(name)),
          target(target),
          resume(resume),
          curl(curl),
          recorded(resume.has_value()),
          bytes(resume ? resume->offset : 0),
          stall(options.stall_rate, options.stall_time),
          next_progress(Clock::now() + options.progress_interval) {}

    const ModelHub::Options& options;
    std::string name;  ///< repository and file, for the log and messages
    const PartialTarget& target;
    std::optional<ResumePoint> resume;  ///< what is there to resume; reset when the whole comes
    CURL* curl;
    Body body = Body::Pending;
    bool recorded;              ///< a record names what the partial file holds
    bool restart = false;       ///< the answer to the request for the rest does not serve
    std::string refusal;        ///< why the answer's body was refused at its start
    std::string write_failure;  ///< why the partial file could not be written
    std::uint64_t bytes;        ///< the bytes of the file that the partial file holds
    HubResponse response;
    StallWatch stall;
    bool stalled = false;
    Clock::time_point next_progress;
    Sha256 sha;

    /// The size of the whole file as far as is known, for the log.
    [[nodiscard]] std::string total_text(curl_off_t content_length) const {
        if (resume) return std::to_string(resume->record.size);
        if (content_length > 0) return std::to_string(content_length);
        if (auto stated = response.stated_size(); stated && *stated)
            return std::to_string(**stated);
        return "an unstated number of";
    }

    /// The record of the answer now arriving, when it has what a later download needs to ask
    /// for the rest of the same file: a strong tag, the commit, the size and the SHA-256.
    [[nodiscard]] std::optional<PartialRecord> record_of_answer() const {
        if (!response.etag || !is_strong_etag(*response.etag)) return {};
        const auto sha256 = response.stated_sha256();
        const auto stated = response.stated_size();
        if (response.commit.empty() || !sha256 || !stated) return {};
        std::uint64_t size = 0;
        if (*stated) {
            size = **stated;
        } else {
            curl_off_t length = -1;
            curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0) size = static_cast<std::uint64_t>(length);
        }
        if (size == 0) return {};
        return PartialRecord{target.revision, target.file, response.commit,
                             *response.etag,  size,        *sha256};
    }

    /// Why an answer with part of the file is not the rest of the recorded one; empty when it is.
    [[nodiscard]] std::string rest_mismatch() const {
        const PartialRecord& r = resume->record;
        const auto range =
            response.content_range ? parse_content_range(*response.content_range) : std::nullopt;
        if (!range) return "its Content-Range is missing or malformed";
        if (range->first != resume->offset || range->last + 1 != range->total ||
            range->total != r.size) {
            return "it holds bytes " + std::to_string(range->first) + "-" +
                   std::to_string(range->last) + " of " + std::to_string(range->total) +
                   ", not the rest from " + std::to_string(resume->offset) + " of " +
                   std::to_string(r.size);
        }
        if (response.etag != r.etag) return "its ETag is not " + r.etag;
        if (response.commit != r.commit) return "it names another commit than " + r.commit;
        const auto stated = response.stated_size();
        if (!stated || (*stated && **stated != r.size)) return "it states another size";
        if (response.stated_sha256() != r.sha256) return "it states another SHA-256";
        return {};
    }

    /// Notes that writing the partial file failed with `error` (an errno); false.
    bool write_failed(int error) {
        write_failure = "cannot write " + target.path.string() + ": " + std::strerror(error);
        return false;
    }

    /// Takes the answer whose body begins; false ends the transfer.
    bool begin() {
        const int status = response.status;
        if (resume && status == 206) {
            if (auto why = rest_mismatch(); !why.empty()) {
                restart = true;
                refusal = "the hub's answer to the request for the rest of " + name +
                          " does not serve: " + why;
                return false;
            }
            if (::lseek(target.fd, static_cast<off_t>(resume->offset), SEEK_SET) < 0) {
                return write_failed(errno);
            }
            body = Body::Rest;
            return true;
        }
        if (resume && status == 416) {
            restart = true;
            refusal = "the hub cannot send the rest of " + name + " (status 416)";
            return false;
        }
        if (status == 206) {
            refusal = "the hub sent part of the file, though all of it was asked for";
            return false;
        }
        if (status != 200) {
            body = Body::Ignored;
            return true;
        }
        if (resume) {
            // The whole file comes instead of the rest: what was there goes, its bytes before
            // its record, so that a record never names other bytes than the ones beside it.
            DLOG_INFO(log::get("dosario_gui::biometrics::hub"),
                      "The hub sends {} whole instead of its rest from byte {}: downloading it "
                      "from the start",
                      name, resume->offset);
            if (auto empty = start_empty(target); !empty) {
                write_failure = empty.error().message;
                return false;
            }
            resume.reset();
            recorded = false;
            bytes = 0;
            sha.restart();
        }
        // Written before the first byte of the body: the bytes that follow are this answer's.
        if (auto record = record_of_answer()) {
            if (auto written = write_regular_file(target.record, record->text(), 0600)) {
                recorded = true;
            } else {
                DLOG_WARN(log::get("dosario_gui::biometrics::hub"),
                          "Failed to write {}: {}; a download of {} cut short starts again from "
                          "the start",
                          target.record.string(), written.error().message, name);
            }
        }
        body = Body::Whole;
        return true;
    }
};

std::size_t on_body(char* data, std::size_t size, std::size_t n, void* user) {
    auto* d = static_cast<Download*>(user);
    const std::size_t total = size * n;
    if (d->body == Body::Pending && !d->begin()) return 0;  // ends the transfer
    if (d->body == Body::Ignored) return total;
    std::size_t done = 0;
    while (done < total) {
        const auto w = ::write(d->target.fd, data + done, total - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            // What was written before (a full disk, say) is still the start of the file.
            d->bytes += done;
            d->sha.add(data, done);
            d->write_failed(errno);
            return 0;  // ends the transfer
        }
        done += static_cast<std::size_t>(w);
    }
    d->bytes += total;
    d->sha.add(data, total);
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

/// Adds the first `size` bytes of the file `fd` to `sha`; the error when they cannot be read.
Result<void> hash_start(int fd, std::uint64_t size, Sha256& sha) {
    std::string buffer(std::size_t{1} << 16, '\0');
    std::uint64_t done = 0;
    while (done < size) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
        const auto got = ::pread(fd, buffer.data(), want, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Error{std::strerror(errno)};
        if (got == 0) return Error{"it ended early"};
        sha.add(buffer.data(), static_cast<std::size_t>(got));
        done += static_cast<std::uint64_t>(got);
    }
    return success();
}

}  // namespace

Result<void> start_empty(const PartialTarget& target) {
    if (::ftruncate(target.fd, 0) != 0 || ::lseek(target.fd, 0, SEEK_SET) < 0) {
        return Error{"cannot write " + target.path.string() + ": " + std::strerror(errno)};
    }
    if (::unlink(target.record.c_str()) != 0 && errno != ENOENT) {
        return Error{"cannot remove " + target.record.string() + ": " + std::strerror(errno)};
    }
    return success();
}

TransferOutcome transfer_model_file(const ModelHub::Options& options, const std::string& url,
                                    const std::string& name, const PartialTarget& target,
                                    const std::optional<ResumePoint>& resume) {
    auto log = log::get("dosario_gui::biometrics::hub");
    TransferOutcome out;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (curl == nullptr) {
        out.error = "download of " + url + " failed: no transfer could be set up";
        return out;
    }
    Download d(options, name, target, resume, curl.get());
    if (resume) {
        // The hash covers the whole file: the part already there goes in first.
        if (auto hashed = hash_start(target.fd, resume->offset, d.sha); !hashed) {
            out.kind = TransferOutcome::Kind::Restart;
            out.error = "cannot read " + target.path.string() + ": " + hashed.error().message;
            return out;
        }
        DLOG_INFO(log, "Resuming the download of {} at {} of {} bytes", name, resume->offset,
                  resume->record.size);
    }

    DLOG_INFO(log, "Downloading {}", url);
    char err[CURL_ERROR_SIZE] = {0};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &d);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &d);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &d);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, err);
    // Only setting up the connection has a time limit: a transfer that keeps moving (above the
    // stall rule) may take as long as the link needs.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connect_timeout.count()));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "dosario/0.1");
    std::string range;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    if (resume) {
        // The rest, if the file is still the one recorded; else the hub sends it whole.
        range = std::to_string(resume->offset) + "-";
        curl_easy_setopt(h, CURLOPT_RANGE, range.c_str());
        headers.reset(curl_slist_append(nullptr, ("If-Range: " + resume->record.etag).c_str()));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    }
    const CURLcode rc = curl_easy_perform(h);
    // An answer without a body is taken as it ends.
    if (rc == CURLE_OK && d.body == Body::Pending) (void)d.begin();
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t content_length = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &content_length);

    out.response = d.response;
    out.bytes = d.bytes;
    const auto end = [&](TransferOutcome::Kind kind, std::string error) {
        out.kind = kind;
        out.error = std::move(error);
        return out;
    };
    using Kind = TransferOutcome::Kind;
    // Cut short: what has arrived stays for a later download when its record names it.
    const auto cut = [&](std::string error) {
        return end(d.recorded ? Kind::Kept : Kind::Failed, std::move(error));
    };
    // Not the file stated: a resumed one starts again, as its first part may be what is wrong.
    const auto refused = [&](std::string why) {
        return end(d.body == Body::Rest ? Kind::Restart : Kind::Failed,
                   "download of " + url + " refused: " + why);
    };
    if (d.restart) return end(Kind::Restart, d.refusal);
    if (d.stalled) {
        return cut("the model hub " + options.endpoint + " stalled while sending " + name +
                   ": less than " + stall_rule(options) + " (" + std::to_string(d.bytes) + " of " +
                   d.total_text(content_length) + " bytes received)");
    }
    // A write of the body that failed part way (a full disk) leaves the start of the file that
    // its record names, with the bytes written last: the next download asks for the rest after
    // them. A failure before the body (taking the partial file over) leaves nothing of use.
    if (!d.write_failure.empty()) {
        return d.body == Body::Pending ? end(Kind::Failed, d.write_failure) : cut(d.write_failure);
    }
    if (!d.refusal.empty()) return refused(d.refusal);
    if (rc != CURLE_OK) {
        return cut("download of " + url +
                   " failed: " + (err[0] != '\0' ? std::string(err) : curl_easy_strerror(rc)));
    }
    if (d.body == Body::Ignored || (status != 200 && status != 206)) {
        return cut("download of " + url + " failed with status " + std::to_string(status));
    }
    // Only a whole file is kept: a body that ends early without error (one delimited by the
    // connection's end, cut by a proxy) must not enter the cache; its start may be resumed.
    const auto not_whole = [&](std::uint64_t announced) {
        const std::string why = std::to_string(d.bytes) + " bytes received, the hub announced " +
                                std::to_string(announced);
        return d.bytes < announced ? cut("download of " + url + " refused: " + why) : refused(why);
    };
    const std::uint64_t offset = d.body == Body::Rest ? d.resume->offset : 0;
    if (content_length >= 0 && d.bytes != offset + static_cast<std::uint64_t>(content_length)) {
        return not_whole(offset + static_cast<std::uint64_t>(content_length));
    }
    const auto stated_size = d.response.stated_size();
    if (!stated_size) return refused(stated_size.error().message);
    if (*stated_size && d.bytes != **stated_size) return not_whole(**stated_size);
    if (d.body == Body::Rest && d.bytes != d.resume->record.size) {
        return not_whole(d.resume->record.size);
    }
    if (const auto stated_sha = d.response.stated_sha256()) {
        const auto sha = d.sha.hex();
        if (sha != *stated_sha) {
            return refused("its SHA-256 is " + (sha.empty() ? std::string("unknown") : sha) +
                           ", the hub stated " + *stated_sha);
        }
    }
    return end(Kind::Whole, {});
}

}  // namespace dosario::gui
