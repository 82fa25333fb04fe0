#pragma once
// SIGTERM, SIGINT and SIGHUP end the game the way closing its window does: the run loop sees the
// signal, the game quits through World::Quit (the preferences are saved), and the process then
// ends by that same signal, so its parent sees status 128 + signal. One set of handlers serves
// the window and the headless runs alike.
namespace app {

// Installs the handlers once per process, before SDL starts (SDL then leaves SIGINT and SIGTERM
// alone). A signal that is ignored at start, as under nohup, stays ignored. SIGPIPE is caught
// too and does nothing: a write to a closed pipe fails instead of killing the game unsaved (a
// handler rather than SIG_IGN, so programs the game starts get the default action back).
void InstallQuitSignals();

// The first quit signal caught, or 0. Safe to poll every frame.
int CaughtQuitSignal();

// A descriptor that turns readable once a quit signal is caught, to wait on beside input; -1
// when none could be made.
int QuitSignalWakeFd();

// Ends the process by signal, with that signal's default action. Returns 128 + signal only if
// the signal could not end it.
int EndByQuitSignal(int signal);

}  // namespace app
