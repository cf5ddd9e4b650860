#pragma once

#include <string>
#include <vector>

// A window's context menu, opened by a right click on the window or on a
// control without a menu of its own (a spin field keeps its own edit
// menu), and by the keyboard's Menu key or Shift+F10 wherever the focus is
// in the window, the same controls again keeping theirs. The program builds
// the menu anew each time it opens, so that it shows the state of that
// moment; a chosen entry raises a MenuCommand with its command number. The
// menu opens without holding up the event loop: sounds, the clock and the
// alarm go on while it shows. Arrow keys move through every entry, notes
// included, Right opens a submenu, Return chooses, Escape closes; a screen
// reader hears the menu's name and every entry's text and state. Event
// thread only.

enum class MenuEntryKind {
    Command,    // chosen: raises its command
    Choice,     // one of the menu's choices, marked when it holds; raises its command
    Note,       // a line that only tells something and cannot be chosen
    Separator,  // a line between groups of entries
    Submenu,    // opens its entries
};

struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Command;
    std::u16string text;
    int command = 0;
    // For a choice: marked as the one that holds. The choices of one menu
    // exclude each other.
    bool chosen = false;
    // For a submenu.
    std::vector<MenuEntry> entries;
};

struct ContextMenu {
    // What a screen reader calls the menu.
    std::u16string name;
    std::vector<MenuEntry> entries;
};

// Builds the menu when it is about to open. It runs inside WaitEvent, as
// a click handler does, so it only reads the program's state.
using ContextMenuBuilder = ContextMenu (*)();

// Gives window number `window` its context menu, whenever it is open;
// nullptr takes it away. A window without one opens none.
void SetContextMenu(int window, ContextMenuBuilder builder);

// True while a context menu shows.
bool ContextMenuShowing();
