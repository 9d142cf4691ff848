#pragma once
// HubResponse: what a model hub's answer to a file download states about the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief The part of a file that an answer to a range request carries, as its `Content-Range`
/// states it: bytes `first` to `last` (both included) of `total`.
struct ContentRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t total = 0;
};

/// @brief The range of a `Content-Range` value "bytes FIRST-LAST/TOTAL" (the unit in any case);
/// nothing for any other value, one with an unknown total ("*") or whose numbers do not hold
/// together (first after last, last not before total).
[[nodiscard]] std::optional<ContentRange> parse_content_range(std::string_view value);

/// @brief The headers of a model hub's answer (redirects included) that the cache relies on: the
/// repository commit, and the size and SHA-256 the hub states for the file it sends.
struct HubResponse {
    std::string commit;                      ///< `X-Repo-Commit`, trimmed
    std::optional<std::string> linked_size;  ///< `X-Linked-Size` as sent, trimmed
    std::optional<std::string> linked_etag;  ///< `X-Linked-Etag`, trimmed, quotes stripped
    /// `ETag` of the latest answer as sent, trimmed (quotes kept): the tag that asks for the rest
    /// of its file.
    std::optional<std::string> etag;
    std::optional<std::string> content_range;  ///< `Content-Range` of the latest answer, trimmed
    int status = 0;                            ///< the latest answer's status code

    /// Takes one header line as received (with its line end or without). A status line starts the
    /// next answer of a redirect chain: the `ETag`, `Content-Range` and status are those of the
    /// answer carrying the body, while the hub's own headers, sent with the redirect, are kept.
    void add_header_line(std::string_view line);

    /// The size the hub states for a linked file, if it states one; an error when it is not a
    /// decimal number of bytes.
    [[nodiscard]] Result<std::optional<std::uint64_t>> stated_size() const;

    /// The SHA-256 the hub states for the file, in lowercase hex: `X-Linked-Etag` when it is 64
    /// hex digits, else the `ETag` when it is.
    [[nodiscard]] std::optional<std::string> stated_sha256() const;
};

}  // namespace dosario::gui
