#pragma once

// Registers the windows of the shell that the main window's commands open (the about box,
// the log viewer hint, the test window, the relay console, the room state board), each unless a window of that
// class is registered already.
void RegisterShellForms();
