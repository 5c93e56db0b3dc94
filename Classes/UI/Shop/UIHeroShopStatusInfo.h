// One stat row of the hero shop (icon, bar, value), built in code.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Math.h"

#include <cstdint>

class UIHeroShopStatusInfo : public IUserInterface
{
public:
    enum Key : std::int32_t
    {
        Icon = 0,
        BarFront = 2,
        ValueLabel = 3,
    };
    enum StatusType : std::uint8_t
    {
        Barrier = 0,
        BarrierRecovery = 1,
        Health = 2,
        JumpHeight = 3,
        ThrowDistance = 4,
        MoveSpeed = 5,
    };

    bool Initialize() override;
    void Refresh() override {}

    void setStatusType(StatusType type);
    // Hidden for a value of 0 or less; the bar shows value / maximum, kept within 0-1.
    void setStat(float value, float maximum);
    // Where a help overlay puts its number, in the coordinates of the row's parent.
    pf::Float2 GetHelpPopupNumberPos() const;

    // The icon frame of a stat type as the atlas holds it.
    static pf::Rect2 GetStatusIconRect(StatusType type);
};
