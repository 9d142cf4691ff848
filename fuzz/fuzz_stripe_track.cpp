// The text a magnetic-stripe reader types: the frame finders and the health-card track parser.

#include "fuzz/fuzz_target.hpp"
#include "gui/devices/magnetic_stripe.hpp"
#include "gui/devices/ses_card.hpp"

namespace {

// Compares addresses, not characters, so a view of an equal copy elsewhere fails; a part ending
// exactly where the whole ends passes.
bool inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

DOSARIO_FUZZ_TARGET(stripe_track) {
    using namespace dosario::gui::devices;
    dosario::fuzz::check_log_lines();
    if (const auto fields = split_stripe_fields(input)) {
        FUZZ_CHECK(inside(*fields, input));
        FUZZ_CHECK(!fields->empty() && fields->front() == '%');
    }
    if (const auto frame = find_track_frame(input)) {
        FUZZ_CHECK(inside(*frame, input));
        // The size is tested first, so front() is never called on an empty view.
        FUZZ_CHECK(frame->size() == 79 && frame->front() == '%');
    }
    (void)parse_boe_track(input);
    // Unlike the call before, this one parses only the frame cut from the input.
    if (const auto frame = find_track_frame(input)) (void)parse_boe_track(*frame);
    (void)decode_enye(input);
}
