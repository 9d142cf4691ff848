#pragma once
// How the window system reports the keys it repeats while a key is held.

namespace dosario::gui {

/// Asks the window system, once for the program, to report the keys it repeats while a key is
/// held as presses alone, the key coming up once as it is let go: so that a press of a key that is
/// down already is its repeat, however the program is busy.
///
/// An X server sends each repeat as a release and a press of the same moment, which Qt's X11
/// plugin marks as a repeat only when the press has already arrived as it reads the release; on a
/// program that reads its events quickly most come unmarked, as the key going up and down again,
/// and each would click the button it is on. Asked, the server sends them as presses (XKB's
/// detectable auto-repeat). Elsewhere (another platform, no X server) nothing is asked: the
/// repeats come marked.
void report_repeats_as_presses();

}  // namespace dosario::gui
