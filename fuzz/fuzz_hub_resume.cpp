// What a resumed model download relies on: the Content-Range of the hub's answer to a request
// for the rest of a file (the input's first line), and the record of a partial download as read
// back from the disk (the whole input). A range taken holds together; a record taken is well
// formed and writes back to the very text it was read from; of a head read line by line, a tag
// that would be sent back is strong and has no control character.

#include <string>

#include "fuzz/fuzz_target.hpp"
#include "gui/biometrics/hub_partial.hpp"
#include "gui/biometrics/hub_response.hpp"

namespace {

bool is_lower_hex(std::string_view s, std::size_t size) {
    if (s.size() != size) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool has_control(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

}  // namespace

DOSARIO_FUZZ_TARGET(hub_resume) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();

    const auto line = dosario::fuzz::line_of(input, 0);
    if (const auto range = parse_content_range(line)) {
        FUZZ_CHECK(range->first <= range->last && range->last < range->total);
        const std::string again = "bytes " + std::to_string(range->first) + "-" +
                                  std::to_string(range->last) + "/" + std::to_string(range->total);
        const auto reread = parse_content_range(again);
        FUZZ_CHECK(reread && reread->first == range->first && reread->last == range->last &&
                   reread->total == range->total);
    }

    if (const auto record = PartialRecord::parse(input)) {
        FUZZ_CHECK(record->text() == input);
        FUZZ_CHECK(is_lower_hex(record->commit, 40) && is_lower_hex(record->sha256, 64));
        FUZZ_CHECK(is_strong_etag(record->etag) && record->size > 0);
        FUZZ_CHECK(!record->revision.empty() && !record->file.empty());
        FUZZ_CHECK(!has_control(record->revision) && !has_control(record->file));
        FUZZ_CHECK(partial_name(record->revision, record->file).starts_with(kPartialPrefix));
    }

    HubResponse response;
    dosario::fuzz::for_each_head_line(input,
                                      [&](std::string_view l) { response.add_header_line(l); });
    // A tag goes back to the hub (If-Range) only when it is strong: never with a line end.
    if (response.etag && is_strong_etag(*response.etag)) {
        FUZZ_CHECK(!has_control(*response.etag));
    }
    if (response.content_range) {
        if (const auto range = parse_content_range(*response.content_range)) {
            FUZZ_CHECK(range->first <= range->last && range->last < range->total);
        }
    }
    FUZZ_CHECK(response.status >= 0 && response.status <= 999);
}
