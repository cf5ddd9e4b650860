#pragma once

#include "toolkit/context_menu.h"

// The main window's context menu, built from the program's state each time
// it opens: its one entry so far is the sleep timer's submenu, with its
// choices of time ("Off" marked while no timer runs, else the running
// choice) and, while a timer runs, "15 minutes more" and the time the
// sounds stop. Runs on the program's one thread, inside the wait.
ContextMenu MainWindowMenu();
