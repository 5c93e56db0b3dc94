// The toy purchase popup (town tag 45): the toy's description and diamond price, OK asks the server
// to sell it, cancel closes. The server's answer closes it.
#pragma once

#include "Town/TownToyObject.h"
#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <string>

struct stItemTownToy;

class UIPopupToyBuy : public IUIPopupBase
{
public:
    // The kind stored while nothing is on offer.
    static constexpr TAG_TOY kNoToy = static_cast<TAG_TOY>(4);

    bool Initialize() override;
    void Refresh() override;
    // Only while a toy is on offer.
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ToyBuy.json"; }
    void FillDefaultPopupInfo() override;

    virtual void SetToyType(TAG_TOY kind) { m_eToyType = kind; }
    TAG_TOY GetToyType() const { return m_eToyType; }

    void OkBuyButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

private:
    void ClickCancel();
    // The offered kind's row, or none (logged).
    const stItemTownToy* OfferedToy() const;

    TAG_TOY m_eToyType = kNoToy;
};
