#include "UI/Help/GuildMainHelpPopupUI.h"

GuildMainHelpPopupUI* GuildMainHelpPopupUI::create(const char* fileName)
{
    return static_cast<GuildMainHelpPopupUI*>(Construct([] { return new GuildMainHelpPopupUI(); }, fileName));
}
