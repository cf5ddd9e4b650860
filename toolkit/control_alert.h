#pragma once

#include <string>

// Tells assistive technology what needs the user now: a screen reader says
// the text at once, wherever the focus is, and the text stays as the
// control's description until an empty text takes it away. Called from the
// program's one thread.
void SetControlAlert(int control, const std::u16string& text);
