#include "UI/Help/GuildInfoHelpPopupUI.h"

#include "UI/Clan/UIClanInfo.h"

GuildInfoHelpPopupUI* GuildInfoHelpPopupUI::create(const char* fileName)
{
    return static_cast<GuildInfoHelpPopupUI*>(Construct([] { return new GuildInfoHelpPopupUI(); }, fileName));
}

void GuildInfoHelpPopupUI::InitWith(UIClanInfo* window)
{
    m_pWindow = window;
    if (window == nullptr)
        return;
    const auto button = [window](const char* name) { return window->Get<pf::Button>(name); };
    Build({button("MemberInfo"), button("WeaponButton"), button("JoinButton"), button("BreakUpButton"),
           button("WaitButton"), button("DonationButton"), button("ClanMatchButton"), button("InviteButton")},
          {{{3, 48, 30070},
            {3, 48, 30071},
            {3, 48, 30072},
            {3, 27, 30075},
            {3, 27, 30077},
            {3, 27, 30074},
            {3, 27, 30073},
            {3, 27, 30076}}});
}

pf::Float2 GuildInfoHelpPopupUI::DescStart() const
{
    return pf::Float2(150.0f, VisibleSize().height - 80.0f);
}
