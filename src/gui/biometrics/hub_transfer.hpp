#pragma once
// One download of a model file from the hub into its partial file: the whole file, or the rest
// of what an earlier download left there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "gui/biometrics/hub_partial.hpp"
#include "gui/biometrics/hub_response.hpp"
#include "gui/biometrics/model_hub.hpp"

namespace dosario::gui {

/// @brief Where one transfer writes: the locked partial file of one repository file, and the
/// path of its record.
struct PartialTarget {
    int fd = -1;
    std::filesystem::path path;
    std::filesystem::path record;
    std::string revision;
    std::string file;
};

/// @brief What an earlier download left: its record, and how many bytes of the file the partial
/// file holds (more than 0, fewer than the whole).
struct ResumePoint {
    PartialRecord record;
    std::uint64_t offset = 0;
};

/// @brief How one transfer ended.
struct TransferOutcome {
    enum class Kind {
        Whole,    ///< the partial file holds the whole file, as long and with the hash stated
        Failed,   ///< `error`; what the partial file holds is of no use
        Kept,     ///< `error`; the partial file holds the start of the file its record names
        Restart,  ///< `error`: the rest could not be had; the file must come from its start
    };
    Kind kind = Kind::Failed;
    std::string error;
    HubResponse response;     ///< the hub's answer (its commit, for Whole)
    std::uint64_t bytes = 0;  ///< the bytes of the file the partial file holds
};

/// @brief Empties the partial file of `target` and removes its record, where a download from the
/// start begins; the error names what could not be done.
[[nodiscard]] Result<void> start_empty(const PartialTarget& target);

/// @brief Downloads `url` into `target` under the stall rule of `options` (no limit on the time
/// a transfer that keeps moving takes), logging its progress now and then.
///
/// Without `resume` the whole file comes. An answer that states the file's size and SHA-256 and
/// has a strong `ETag` gets a record before its body is written, so that a transfer cut short,
/// or whose writing of the body failed part way (a full disk), leaves a start that a later one
/// can resume (`Kept`). With `resume`, the bytes already there are hashed and the rest is asked
/// for (`Range`, `If-Range` with the recorded tag): an answer with exactly that rest of the same
/// file (commit, tag, size and hash as recorded) is appended; one with the whole file replaces
/// the partial file; any other is `Restart`. A resumed file whose size or hash is not the one
/// stated is `Restart` as well.
[[nodiscard]] TransferOutcome transfer_model_file(const ModelHub::Options& options,
                                                  const std::string& url, const std::string& name,
                                                  const PartialTarget& target,
                                                  const std::optional<ResumePoint>& resume);

}  // namespace dosario::gui
