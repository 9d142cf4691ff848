/*
 * Manages the files of unfinished downloads: it names them, describes them in a text record and
 * locks them between processes. The name is a hash of revision and file name, so the same request
 * finds its partial file again. The record is written by text() and read by parse(), which accepts
 * only that exact layout. A PartialFile owns an open descriptor together with its exclusive lock,
 * from a successful take() or try_take() until it is destroyed.
 */
#include "gui/biometrics/hub_partial.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/hex.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kRecordFormat = "dosario partial download 1";

/// A name as the record holds it: not empty, no control characters (so no line end).
bool is_plain_text(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

/// Whether the open file `fd` is still the one named `path` (not renamed or removed since).
bool still_named(int fd, const fs::path& path) {
    struct stat open_st {};
    struct stat path_st {};
    // Device and inode together identify a file. lstat() looks at the name itself, so a symbolic
    // link put in its place does not match.
    return ::fstat(fd, &open_st) == 0 && ::lstat(path.c_str(), &path_st) == 0 &&
           open_st.st_dev == path_st.st_dev && open_st.st_ino == path_st.st_ino;
}

}  // namespace

std::string partial_name(std::string_view revision, std::string_view filename) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
    auto mix = [&](std::string_view text) {
        for (unsigned char c : text) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    };
    mix(revision);
    // The zero byte marks the boundary; without it "ab" + "c" and "a" + "bc" would hash alike.
    mix(std::string_view("\0", 1));
    mix(filename);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(kPartialPrefix);
    // Highest digit first, leading zeros included, so the hash part is always 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(h >> shift) & 15];
    return name;
}

bool is_strong_etag(std::string_view etag) {
    // The length check rejects a lone quote, which would count as both front and back. A weak tag,
    // W/"...", fails because it does not start with a quote.
    if (etag.size() < 2 || etag.front() != '"' || etag.back() != '"') return false;
    for (char c : etag.substr(1, etag.size() - 2)) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == '"' || u == 0x7F) return false;
    }
    return true;
}

// The field names and their order must match `kNames` in parse(), and a change of layout needs
// both sides changed.
std::string PartialRecord::text() const {
    std::string out(kRecordFormat);
    out += "\nrevision " + revision + "\nfile " + file + "\ncommit " + commit + "\netag " + etag +
           "\nsize " + std::to_string(size) + "\nsha256 " + sha256 + "\n";
    return out;
}

std::optional<PartialRecord> PartialRecord::parse(std::string_view text) {
    // Written whole with a final line end: anything else was not written by text().
    if (!text.ends_with('\n')) return std::nullopt;
    text.remove_suffix(1);
    PartialRecord r;
    // The fields in the order text() writes them.
    constexpr std::array<std::string_view, 6> kNames = {"revision", "file", "commit",
                                                        "etag",     "size", "sha256"};
    std::size_t index = 0;  // of the line; 0 is the format's
    while (true) {
        const auto end = text.find('\n');
        // On the last line `end` is npos, and substr() then takes the rest.
        const auto line = text.substr(0, end);
        if (index == 0) {
            if (line != kRecordFormat) return std::nullopt;
        } else {
            const std::size_t i = index - 1;
            const auto space = line.find(' ');
            // The index test comes first, so a surplus line is refused before `kNames` is read out
            // of bounds. Only the first space separates, so a file name may contain spaces.
            if (i >= kNames.size() || space == std::string_view::npos ||
                line.substr(0, space) != kNames[i]) {
                return std::nullopt;
            }
            const auto value = line.substr(space + 1);
            // Also guarantees a non-empty value, which front() in the size case needs.
            if (!is_plain_text(value)) return std::nullopt;
            switch (i) {
                case 0:
                    r.revision = value;
                    break;
                case 1:
                    r.file = value;
                    break;
                case 2:
                    if (!model::is_lower_hex(value, 40)) return std::nullopt;
                    r.commit = value;
                    break;
                case 3:
                    if (!is_strong_etag(value)) return std::nullopt;
                    r.etag = value;
                    break;
                case 4: {
                    // from_chars() would accept leading zeros; requiring 1 to 9 first leaves each
                    // size a single spelling and rules out 0.
                    if (value.front() < '1' || value.front() > '9') return std::nullopt;
                    const auto [ptr, ec] =
                        std::from_chars(value.data(), value.data() + value.size(), r.size);
                    // The end pointer catches trailing text such as "12x"; the error code catches
                    // numbers too large for the field.
                    if (ec != std::errc() || ptr != value.data() + value.size() || r.size == 0) {
                        return std::nullopt;
                    }
                    break;
                }
                default:
                    if (!model::is_lower_hex(value, 64)) return std::nullopt;
                    r.sha256 = value;
                    break;
            }
        }
        ++index;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // The loop also ends when the text stops early; only the format line plus all six fields make
    // a record.
    if (index != kNames.size() + 1) return std::nullopt;
    return r;
}

Result<PartialFile> PartialFile::take(const fs::path& path) {
    for (;;) {
        // There is no O_TRUNC: bytes from an earlier attempt stay in the file. O_NOFOLLOW makes a
        // symbolic link at the path an error.
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
        if (fd < 0) return Error{"cannot write " + path.string() + ": " + std::strerror(errno)};
        // Owns the descriptor from here on, so the error return and the `continue` below both
        // close it and give up the lock.
        PartialFile file(fd);
        int rc = 0;
        // A signal may interrupt the wait for the lock; that is no failure, so it waits again.
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (rc != 0) return Error{"cannot lock " + path.string() + ": " + std::strerror(errno)};
        // The download that held the lock may have renamed the file into the cache or removed
        // it meanwhile: then start over with the file now at the path.
        if (!still_named(fd, path)) continue;
        return file;
    }
}

// Neither creates the file nor waits: a missing file, a lock held elsewhere or a changed name all
// give nullopt.
std::optional<PartialFile> PartialFile::try_take(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    PartialFile file(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !still_named(fd, path)) return std::nullopt;
    return file;
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
PartialFile::PartialFile(PartialFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PartialFile::~PartialFile() {
    // Closing also releases the flock() lock, as long as no duplicate of the descriptor is open.
    if (fd_ >= 0) ::close(fd_);
}

// Asks the open descriptor, not the path, so the answer concerns the locked file even if its name
// has changed.
std::optional<std::uint64_t> PartialFile::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace dosario::gui
