// The event notice (town tag 2): four event banners; the top-left one opens the cash shop, the
// others the web page of their link category.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <set>
#include <string>

class UIPopupEventNotice : public IUIPopupBase
{
public:
    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/EventNotice.json"; }
    void FillDefaultPopupInfo() override;

    void Show(bool refresh) override;
    // The link of the device language opens in the browser; without one the server is asked for
    // the banner links, once per category while the notice shows, so that an answer without the
    // link does not ask again.
    virtual void OpenLinkURL(int category);

private:
    static std::string KnownLink(int category);
    static void AskForLinks(int category);

    void OnBanner(const char* name, int banner, pf::Widget::TouchEventType type);
    void OnClose();

    std::set<int> m_setAsked;
};
