#pragma once
// The partial download of one model file: its fixed name, its lock, and the record that lets a
// later download resume it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// Names of partial downloads start with this; the record of one adds `kPartialRecordSuffix`.
inline constexpr std::string_view kPartialPrefix = ".incomplete-";
inline constexpr std::string_view kPartialRecordSuffix = ".resume";

/// @brief The name of the partial download of `filename` at `revision` in its repository's
/// folder: the same every time (a hash of both), so that a download cut short is taken over by
/// the next one instead of staying beside it.
[[nodiscard]] std::string partial_name(std::string_view revision, std::string_view filename);

/// @brief What a partial download holds the start of: the file, and the hub's answer it came
/// in. Written beside the partial file before the first byte of the body, so that the bytes in
/// the partial file always belong to the answer it names.
struct PartialRecord {
    std::string revision;
    std::string file;
    std::string commit;      ///< the repository commit the hub named
    std::string etag;        ///< the answer's strong `ETag`, as sent (quotes included)
    std::uint64_t size = 0;  ///< the whole file's size
    std::string sha256;      ///< the whole file's SHA-256 the hub stated, lowercase hex

    /// One "name value" line per field, after a first line naming the format.
    [[nodiscard]] std::string text() const;
    /// The record in `text`, or nothing when it is not one written by `text()` whole: every
    /// field once, in its place, well formed (a commit, a strong ETag, a size above 0 without
    /// leading zeros, a SHA-256).
    [[nodiscard]] static std::optional<PartialRecord> parse(std::string_view text);
};

/// @brief Whether `etag` is a strong entity tag as an answer sends it: a quoted string of
/// visible characters, not marked weak. Only such a tag may ask for the rest of a file.
[[nodiscard]] bool is_strong_etag(std::string_view etag);

/// @brief A partial file under an exclusive lock, held by one download at a time; closed (and
/// the lock given up) when destroyed. A file whose lock can be taken belongs to no running
/// download.
class PartialFile {
  public:
    /// Opens (creating it) and locks `path`, waiting while another download holds it.
    static Result<PartialFile> take(const std::filesystem::path& path);
    /// The lock of `path` when no download holds it; nothing when one does or it is gone.
    static std::optional<PartialFile> try_take(const std::filesystem::path& path);
    PartialFile(PartialFile&& other) noexcept;
    PartialFile& operator=(PartialFile&&) = delete;
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();
    [[nodiscard]] int fd() const { return fd_; }
    /// Its size now; nothing when it cannot be told.
    [[nodiscard]] std::optional<std::uint64_t> size() const;

  private:
    explicit PartialFile(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace dosario::gui
