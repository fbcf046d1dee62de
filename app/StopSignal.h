// A request to stop (Ctrl-C, SIGTERM, SIGHUP) as a flag the frame loops read,
// so a command ends between two frames and unwinds like any other exit: the
// window saves the board, a temporary data directory is removed. A second
// request of the same kind ends the process at once.
//
//   StopSignal::Install();
//   while (!StopSignal::Received()) runtime.Tick(dt);
//   return StopSignal::ExitCode();   // 128 + the signal, as a shell reports it
#pragma once

namespace StopSignal {
void Install();
// The signal that asked to stop, 0 for none.
int Received();
int ExitCode();
}  // namespace StopSignal
