#include "help/help_window.h"

#include <string>
#include <string_view>

#include "assets/assets.h"
#include "help/help_text.h"
#include "numbering/numbering.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/windows.h"

static constexpr int HELP_WIDTH = 800;
static constexpr int HELP_HEIGHT = 400;
static constexpr Box HELP_TEXT_BOX = {0, 0, 590, 400};
// The logo takes its picture's natural size from the top-left of this box.
static constexpr Box LOGO_BOX = {591, 1, 210, 400};
// Near-white, matching the logo's own background.
static constexpr std::uint32_t HELP_BACKGROUND = 0xFEFEFE;

static std::u16string LogoAccessibleName()
{
    const std::string_view address = HomePageAddress();
    return u"Home page, " + std::u16string(address.begin(), address.end());
}

void CloseHelpWindow() { CloseWindow(HELP_WINDOW); }

void ToggleHelpWindow()
{
    if (WindowIsOpen(HELP_WINDOW)) {
        CloseHelpWindow();
        return;
    }

    // Built afresh on every open: nothing of an earlier opening survives.
    OpenWindow(HELP_WINDOW, u"Help", HELP_WIDTH, HELP_HEIGHT, WindowFrame::Dialog);
    CreateTextField(HELP_WINDOW, HELP_TEXT, HELP_TEXT_BOX);
    FocusControl(HELP_TEXT);
    if (FontExists(NOTICE_FONT))
        SetControlFont(HELP_TEXT, NOTICE_FONT);
    SetControlText(HELP_TEXT, AssembleHelpText());
    SetAccessibleName(HELP_TEXT, u"Help, terms and licences");
    CreatePictureControl(HELP_WINDOW, LOGO_CONTROL, LOGO_BOX, PICTURE_LOGO);
    // The address is lettered on the picture; a screen reader needs it in
    // words.
    SetAccessibleName(LOGO_CONTROL, LogoAccessibleName());
    SetWindowBackground(HELP_WINDOW, HELP_BACKGROUND);
    BindClickHandler(LOGO_CONTROL, OpenHomePage);
}
