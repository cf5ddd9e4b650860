#pragma once

// Finding the user when something needs them: the window manager's mark on
// a window. Called from the program's one thread.

enum class Attention { None, Demanded };

// Marks a window as demanding the user's attention (the window manager's
// urgency hint: a taskbar entry that flashes), or takes the mark away. The
// mark stays until it is taken away, also while the window is active.
void SetWindowAttention(int window, Attention attention);
