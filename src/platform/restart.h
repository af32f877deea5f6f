// The program's own restart: asked for while it runs, done once it has ended the normal way.
#pragma once

namespace platform {
// Asks for the program to be started again once its message loop has ended and its application object
// has exited (after the normal shut-down): the same binary with the same arguments, in the working folder
// it was started in. CancelRestart withdraws the request.
void RequestRestart();
void CancelRestart();
bool RestartRequested();
}  // namespace platform
