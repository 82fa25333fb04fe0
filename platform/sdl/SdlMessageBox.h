#pragma once
// A message for the player in a small window of its own, before (or without) the game's window.
#include <string>

namespace platform {

// Shows the message and waits until it is closed. False when no window can show it (no display).
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace platform
