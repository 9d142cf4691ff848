#pragma once
// ModelHub: model files from the local model-hub cache, downloaded into it when missing.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief The commit that one line of the hub's answer head names in `X-Repo-Commit` (the name
/// in any case, the value without the white space around it) when it is a commit hash, 40
/// lower-case hex digits; nothing for any other line or value.
[[nodiscard]] std::optional<std::string> repo_commit_of(std::string_view head_line);

/// @brief Resolves repository files in the standard hub cache layout and fetches missing ones.
///
/// Layout under the cache folder: `models--ORG--NAME/refs/<revision>` holds the commit hash and
/// `models--ORG--NAME/snapshots/<commit>/<file>` the file itself.
class ModelHub {
  public:
    struct Options {
        std::filesystem::path cache_dir;  ///< the `hub` folder
        std::string endpoint = "https://huggingface.co";
        bool offline = false;  ///< never download
        /// The time setting up a connection to the hub may take. Nothing limits the time of a
        /// download that keeps moving: a slow link takes as long as it needs.
        std::chrono::milliseconds connect_timeout{std::chrono::seconds(30)};
        /// A download that moves fewer than `stall_rate` bytes per second over `stall_time` has
        /// stalled and ends.
        std::uint64_t stall_rate = 1024;
        std::chrono::milliseconds stall_time{std::chrono::seconds(30)};
        std::chrono::milliseconds progress_interval{
            std::chrono::seconds(2)};  ///< between log lines
    };

    /// Cache folder from HF_HUB_CACHE, else HF_HOME/hub, else XDG_CACHE_HOME/huggingface/hub,
    /// else ~/.cache/huggingface/hub; endpoint from HF_ENDPOINT; offline from HF_HUB_OFFLINE;
    /// the time a download may stall from HF_HUB_DOWNLOAD_TIMEOUT (seconds).
    [[nodiscard]] static Options options_from_environment();

    explicit ModelHub(Options options) : options_(std::move(options)) {}

    /// The local path of `filename` in `repo` at `revision`; downloads it when the cache lacks it
    /// or holds a faulty entry for it. A download is kept only when it is whole: as long as the
    /// hub said (`Content-Length`, `X-Linked-Size`) and, when the hub states its SHA-256
    /// (`X-Linked-Etag`, or an `ETag` of 64 hex digits), with that hash.
    ///
    /// A download cut short (the link broke or stalled, or the disk filled while it was written)
    /// leaves its partial file (`.incomplete-…` in the repository's folder) with a record of the
    /// answer it came in (`.incomplete-….resume`) when the hub stated the file's size and
    /// SHA-256 and sent a strong `ETag`; the next download of the file asks only for the rest,
    /// and takes the whole file when the hub sends that instead. Partial downloads of the
    /// repository that no running download holds and none can resume (no usable record, or a
    /// file the cache holds by now) are removed first.
    [[nodiscard]] Result<std::filesystem::path> fetch(std::string_view repo,
                                                      std::string_view filename,
                                                      std::string_view revision = "main") const;

    /// Sets the cached copy of `filename` aside as damaged (renamed beside it with the suffix
    /// `.damaged`, replacing an earlier one) and downloads the file again. Offline, an error
    /// naming the damaged file.
    [[nodiscard]] Result<std::filesystem::path> fetch_again(
        std::string_view repo, std::string_view filename, std::string_view revision = "main") const;

    /// The cached path, or an error when the cache does not hold the file.
    [[nodiscard]] Result<std::filesystem::path> cached(std::string_view repo,
                                                       std::string_view filename,
                                                       std::string_view revision = "main") const;

    [[nodiscard]] const Options& options() const noexcept { return options_; }

  private:
    Result<std::filesystem::path> download(std::string_view repo, std::string_view filename,
                                           std::string_view revision) const;
    Options options_;
};

}  // namespace dosario::gui
