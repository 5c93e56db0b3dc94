// An amount with the icon of its currency.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

namespace pf
{
class ImageNode;
class Label;
} // namespace pf

class MoneyLabel : public pf::SceneNode
{
public:
    enum eMoneyType : int
    {
        MONEY_GOLD = 0,
        MONEY_DIAMOND = 1,
        MONEY_THIRD = 2,
    };

    // None for another type or when the icon or the label cannot be made.
    static MoneyLabel* create(eMoneyType type, int amount);
    MoneyLabel() = default;

    pf::ImageNode* getIcon() const { return m_pIcon; }
    pf::Label* getAmountLabel() const { return m_pLabel; }

private:
    bool init(const pf::Rect2& rect, int amount);

    float m_fGap = 5.0f;
    pf::ImageNode* m_pIcon = nullptr;
    pf::Label* m_pLabel = nullptr;
};
