#include "UI/Help/GuildMainHelpPopupUI.h"

#include "UI/Clan/UIClanMain.h"

GuildMainHelpPopupUI* GuildMainHelpPopupUI::create(const char* fileName)
{
    return static_cast<GuildMainHelpPopupUI*>(Construct([] { return new GuildMainHelpPopupUI(); }, fileName));
}

void GuildMainHelpPopupUI::InitWith(UIClanMain* screen)
{
    m_pScreen = screen;
    if (screen == nullptr)
        return;
    const auto button = [screen](UIClanMain::Key key)
    { return screen->Get<pf::Button, UIClanMain::Key>(key); };
    const auto sort = [&button](int n)
    { return button(static_cast<UIClanMain::Key>(UIClanMain::KEY_SORT_TAB + n)); };
    Build({sort(0), sort(1), sort(2), sort(3), sort(4), button(UIClanMain::KEY_CREATE_BUTTON),
           button(UIClanMain::KEY_MY_CLAN_BUTTON), button(UIClanMain::KEY_SEARCH_BUTTON)},
          {{{3, 48, 30062},
            {3, 48, 30063},
            {3, 48, 30064},
            {3, 27, 30065},
            {3, 27, 30066},
            {3, 27, 30067},
            {3, 27, 30069},
            {3, 27, 30068}}});
}

pf::Float2 GuildMainHelpPopupUI::DescStart() const
{
    return pf::Float2(300.0f, VisibleSize().height - 100.0f);
}
