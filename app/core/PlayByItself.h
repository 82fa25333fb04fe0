#pragma once
// --autoplay and --monkey: the game playing by itself. Without --data-dir it plays on a fresh
// data folder of its own, removed afterwards, and without --clock on a fixed local time, so a
// seed replays exactly; links are logged rather than opened and photos stay in the data folder.
#include <iosfwd>

#include "app/core/Options.h"

namespace app {

// One dress to the final photo, headless as fast as the machine goes, else in a window at play
// speed. 0 at the photo (or when the window was closed); 1 with the screen and step where it
// got stuck, on `err`.
int RunAutoplay(const Options& options, std::ostream& out, std::ostream& err);
// Random play for the given game minutes; 0 when no rule broke, else 1 with the seed, the action
// and the rule on `err`.
int RunMonkey(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
