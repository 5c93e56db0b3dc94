#include "UI/Help/GuildInfoHelpPopupUI.h"

GuildInfoHelpPopupUI* GuildInfoHelpPopupUI::create(const char* fileName)
{
    return static_cast<GuildInfoHelpPopupUI*>(Construct([] { return new GuildInfoHelpPopupUI(); }, fileName));
}
