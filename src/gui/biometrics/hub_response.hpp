#pragma once
// HubResponse: what a model hub's answer to a file download states about the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief The headers of a model hub's answer (redirects included) that the cache relies on: the
/// repository commit, and the size and SHA-256 the hub states for the file it sends.
struct HubResponse {
    std::string commit;                      ///< `X-Repo-Commit`, trimmed
    std::optional<std::string> linked_size;  ///< `X-Linked-Size` as sent, trimmed
    std::optional<std::string> linked_etag;  ///< `X-Linked-Etag`, trimmed, quotes stripped
    std::optional<std::string> etag;  ///< `ETag` of the latest answer, trimmed, quotes stripped

    /// Takes one header line as received (with its line end or without). A status line starts the
    /// next answer of a redirect chain: the `ETag` is that of the answer carrying the body, while
    /// the hub's own headers, sent with the redirect, are kept.
    void add_header_line(std::string_view line);

    /// The size the hub states for a linked file, if it states one; an error when it is not a
    /// decimal number of bytes.
    [[nodiscard]] Result<std::optional<std::uint64_t>> stated_size() const;

    /// The SHA-256 the hub states for the file, in lowercase hex: `X-Linked-Etag` when it is 64
    /// hex digits, else the `ETag` when it is.
    [[nodiscard]] std::optional<std::string> stated_sha256() const;
};

}  // namespace dosario::gui
