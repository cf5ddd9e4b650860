#pragma once

#include <string>

// Tells assistive technology, as an alert from the control, what needs the
// user now; the text stays as the control's description until an empty
// text takes it away. Called from the program's one thread.
void SetControlAlert(int control, const std::u16string& text);
