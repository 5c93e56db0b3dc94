// The town's communication box (town child 1017): emoticons, motions and sprays to send or buy.
// The buttons of each list are rebuilt from Communication's tab lists; a button's tag is its entry's
// position in that list, so a rebuilt list always rebuilds its buttons.
#pragma once

#include "Social/Communication.h"
#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

struct StItemData;

namespace pf
{
class ListView;
class Touch;
} // namespace pf

class UIPopupCommunicationBox : public IUserInterface
{
public:
    using TouchType = pf::Widget::TouchEventType;

    static constexpr int kTownTag = 1017;
    // The lock sign on a button of an item not owned.
    static constexpr int kTagLock = 9;

    bool Initialize() override;
    // The remembered tab; all three lists again only for another hero.
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/CommunicationBox.json"; }
    // After the owned items changed (a purchase, a new pass season): every list and its buttons for
    // the selected hero.
    virtual void RefreshItem();
    // Shows the list of the remembered tab and lights its tab button.
    void SetSelectedViewTab();

    // Where a spray lands: the camera's ray to the nearest map surface within 15 units, as the
    // decal's placement (right, up and normal in the first three columns, 0.2 times the normal in
    // the fourth, the hit point in m[12..14]). Hides the box. False when nothing fits, the surface
    // faces along the camera's up vector or a value is not finite.
    bool MakeSprayMatrix(float m[16]);
    // Whether the player lacks the item's price in its currency (signed compares).
    static bool CheckNeedCharge(const StItemData* item);
    void OpenDiaBuyPopup(unsigned int price);
    void OpenGoldBuyPopup(unsigned int price);
    // Message 11 for the selected hero, one of the item.
    void OnCommunicationItemPurchase(pf::SceneNode* sender, std::uint8_t itemType, std::uint8_t number);

    // Button handlers; each acts on a completed tap.
    void SendEmoticonCallBack(pf::SceneNode* sender, TouchType type);
    void SendMotionCallBack(pf::SceneNode* sender, TouchType type);
    void SendSprayCallBack(pf::SceneNode* sender, TouchType type);

protected:
    // A touch inside is an ordinary press; one beginning outside hides the box and goes on.
    bool onTouchBegan(pf::Touch* touch) override;

private:
    void CreateCommunicationButtons(pf::ListView* list);
    void CreateMotionButtons(pf::ListView* list);
    void CreateSprayButtons(pf::ListView* list);
    void TapTab(int tab, TouchType type);
    void SendOrBuy(CommunicationType type, pf::SceneNode* sender);
    // The confirm box of an item not owned, in the town.
    void OpenPurchaseConfirm(CommunicationType type, const CommunicationData& entry, const StItemData& item);
};
