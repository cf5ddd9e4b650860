#pragma once

#include <string>

// Finding the user when something needs them. Called from the program's
// one thread.

enum class Attention { None, Demanded };

// Marks a window as demanding the user's attention (the window manager's
// urgency hint: a taskbar entry that flashes), or takes the mark away. The
// mark stays until it is taken away, also while the window is active.
void SetWindowAttention(int window, Attention attention);

// Tells assistive technology what needs the user now: a screen reader says
// the text at once, wherever the focus is, and the text stays as the
// control's description until an empty text takes it away.
void SetControlAlert(int control, const std::u16string& text);
