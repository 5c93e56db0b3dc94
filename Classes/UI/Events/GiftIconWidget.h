// One gift of the daily gift event: a button with the gift's picture, its locked look and, once
// opened, the reward it gave.
#pragma once

#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <functional>
#include <string>

struct StGiftData;

class GiftIconWidget : public pf::SceneNode
{
public:
    using Callback = std::function<void(int)>;

    static GiftIconWidget* Create(const std::string& texture, const pf::Rect2& availableRect,
                                  const pf::Rect2& lockedRect, int tag, Callback callback);

    void SetAvailableState(bool available, bool updateMark);
    void ShowOpenedGift(int giftId);
    void PlayGiftOpenEffect();

    bool IsAvailable() const { return m_bAvailable; }
    bool IsOpened() const { return m_bOpened; }
    bool IsLockMarkShown() const { return m_pLockMark && m_pLockMark->isVisible(); }
    pf::Button* GetButton() const { return m_pButton; }
    pf::ImageNode* GetGiftPicture() const { return m_pGift; }
    pf::Label* GetAmountLabel() const { return m_pAmount; }

    // The picture of a gift type: texture, rectangle and scale; false for a type without one.
    static bool GiftPicture(int type, std::string& texture, pf::Rect2& rect, float& scale);
    // "x%d", or the boosters' seconds as a short time text.
    static std::string AmountText(const StGiftData& gift);

private:
    bool Init(const std::string& texture, const pf::Rect2& availableRect, const pf::Rect2& lockedRect,
              int tag, Callback callback);

    bool m_bAvailable = true;
    bool m_bOpened = false;
    Callback m_callback;
    pf::Button* m_pButton = nullptr;
    pf::ImageNode* m_pGift = nullptr;
    pf::ImageNode* m_pLocked = nullptr;
    pf::NineSliceImage* m_pLockMark = nullptr;
    pf::Label* m_pAmount = nullptr;
};
