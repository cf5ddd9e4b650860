/*
 * Builds the main window's context menu as a tree of MenuEntry values. The sleep timer submenu is
 * filled from the timer's current state and placed under the menu's title. Nothing is cached
 * between calls.
 */
#include "app/window_menu.h"

#include "app/sleep_timer_handlers.h"
#include "numbering/numbering.h"

static MenuEntry Choice(std::u16string text, int command, bool chosen)
{
    return MenuEntry{MenuEntryKind::Choice, std::move(text), command, chosen, {}};
}

static MenuEntry SleepTimerMenu()
{
    const SleepTimer& timer = CurrentSleepTimer();
    MenuEntry menu{MenuEntryKind::Submenu, u"Sleep timer", 0, false, {}};
    menu.entries.push_back(Choice(u"Off", SLEEP_OFF_COMMAND, !SleepTimerRunning(timer)));
    // Each preset gets its own command from SleepChoiceCommand and is marked when its index equals
    // timer.choice, so at most one preset shows as chosen.
    for (int choice = 0; choice < SLEEP_CHOICE_COUNT; ++choice)
        menu.entries.push_back(Choice(SleepDurationText(SLEEP_CHOICE_MINUTES[static_cast<std::size_t>(choice)]),
                                      SleepChoiceCommand(choice), timer.choice == choice));
    // SoundsStopAt yields a value only when there is an end time to show; then the separator, the
    // extend command and the note follow in that order.
    if (const std::optional<std::u16string> end = SoundsStopAt()) {
        menu.entries.push_back(MenuEntry{MenuEntryKind::Separator, {}, 0, false, {}});
        menu.entries.push_back(MenuEntry{MenuEntryKind::Command, SleepDurationText(SLEEP_MORE_MINUTES) + u" more",
                                         SLEEP_MORE_COMMAND, false, {}});
        menu.entries.push_back(MenuEntry{MenuEntryKind::Note, u"Sounds stop at " + *end, 0, false, {}});
    }
    return menu;
}

ContextMenu MainWindowMenu() { return ContextMenu{u"Hushmere menu", {SleepTimerMenu()}}; }
