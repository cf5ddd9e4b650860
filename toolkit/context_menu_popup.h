#pragma once

class QWidget;

// The toolkit's side of context menus (context_menu.h). Event thread only.

// Opens the context menu of window number `window`, whose widget is
// `owner`, with its top-left corner at `x`, `y` on the screen. False, with
// nothing shown, when the window has none.
bool PopUpContextMenu(int window, QWidget* owner, int x, int y);

// Shift+F10: what the keyboard's Menu key does, for the control that has
// the focus in `window`, or the window itself when none has: a control
// with a menu of its own opens that, any other passes it to the window.
void OpenContextMenuFromKeyboard(QWidget* window);
