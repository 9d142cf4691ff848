// The stock endpoints' addresses from a base address, the session's region and a path (three
// lines): the region goes in as exactly one encoded path segment.

#include "fuzz/fuzz_target.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/wire/form_urlencode.hpp"

DOSARIO_FUZZ_TARGET(endpoint_url) {
    using namespace dosario::gui;
    using dosario::fuzz::line_of;
    dosario::fuzz::check_log_lines();
    std::string_view base = line_of(input, 0);
    std::string_view region = line_of(input, 1);
    const std::string_view path = line_of(input, 2);
    const StockClient client(nullptr, std::string(base), SessionCell::create(std::string(region)),
                             SessionCell::create());
    const auto url = client.endpoint_url(path);
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!region.empty() && region.front() == '/') region.remove_prefix(1);
    while (!region.empty() && region.back() == '/') region.remove_suffix(1);
    if (!url) {
        FUZZ_CHECK(region == "." || region == "..");
        return;
    }
    std::string_view rest = *url;
    FUZZ_CHECK(rest.substr(0, base.size()) == base);
    rest.remove_prefix(base.size());
    FUZZ_CHECK(!rest.empty() && rest.front() == '/');
    rest.remove_prefix(1);
    if (!region.empty()) {
        const auto segment = rest.substr(0, rest.find('/'));
        FUZZ_CHECK(segment == encode_path_segment(region));
        FUZZ_CHECK(segment.find_first_of("?#") == std::string_view::npos);
        FUZZ_CHECK(segment != "." && segment != "..");
        rest.remove_prefix(std::min(rest.size(), segment.size() + 1));
    }
    FUZZ_CHECK(rest == path);
}
