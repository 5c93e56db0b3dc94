// What the cash shop's three source files share: the atlases, the picture rectangles, sounds and
// the small steps on widgets.
#pragma once

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Visual2D.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace cashshop
{

inline constexpr const char* kAtlas6 = "ui6_a8.pvr.ccz";
inline constexpr const char* kAtlas7 = "ui7_a8.pvr.ccz";
inline constexpr const char* kAtlas8 = "ui8_a8.pvr.ccz";
inline constexpr const char* kAtlas9 = "ui9_a8.pvr.ccz";
inline constexpr const char* kAtlas12 = "ui12_a8.pvr.ccz";
inline constexpr const char* kFont = "fonts/NotoSans-Black.ttf";

inline constexpr int kEventCurrency = 16;
inline constexpr int kFreeRenameEvent = 19;

// A picture: its atlas and rectangle; no file means none.
struct Picture
{
    const char* file = nullptr;
    pf::Rect2 rect;
};

// The three glow forms of the panel.
inline const pf::Rect2 kGlow[3] = {{0, 600, 250, 250}, {250, 600, 250, 250}, {500, 600, 250, 250}};
// The rewarded-ad picture, ready and waiting.
inline const pf::Rect2 kAdReady(750, 600, 200, 160);
inline const pf::Rect2 kAdWaiting(750, 760, 200, 160);
inline const pf::Rect2 kDiamondIcon(400, 940, 64, 64);
inline const pf::Rect2 kGoldIcon(464, 940, 64, 64);
inline const pf::Rect2 kClanGoldIcon(528, 940, 64, 64);
inline const pf::Rect2 kExpMark(592, 940, 64, 64);
inline const pf::Rect2 kGoldMark(656, 940, 64, 64);
inline const pf::Rect2 kUtilMark(720, 940, 64, 64);
inline const pf::Rect2 kPeriodBadge(784, 940, 96, 48);
inline const pf::Rect2 kAdMark(880, 940, 64, 64);
inline const pf::Rect2 kEventMark(944, 940, 64, 64);

// Diamond pack pictures of tab 1, numbered from 0; the list's first position has none.
inline constexpr int kDiamondPictureCount = 6;

inline bool EventAvailable(int event)
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(event))
        .IsState(PlayerEventState::kAvailable);
}

// The title beneath the town asks the town's message box too; without a title, the town alone.
inline bool MessageOn()
{
    if (const LobbyScene* title = Common::GetLobbyScene())
        return title->IsMessageOn();
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr &&
           TownScene::mediator->IsMessageOn();
}

inline bool InTown()
{
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

inline void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

inline std::string Decimal(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// "%dH" under a day, else "%dD" of the whole days.
inline std::string Period(int hours, int dayFrom)
{
    char text[32];
    if (hours < dayFrom)
        std::snprintf(text, sizeof text, "%dH", hours);
    else
        std::snprintf(text, sizeof text, "%dD", hours / 24);
    return text;
}

inline void ShowPicture(pf::NineSliceImage* image, const Picture& picture)
{
    if (!image)
        return;
    if (!picture.file)
    {
        image->setVisible(false);
        return;
    }
    const pf::Extent2 size = image->getContentSize();
    image->setTexture(picture.file, picture.rect);
    image->setContentSize(size);
    image->setVisible(true);
}

// An entry's diamond price as the table's unsigned field.
inline std::uint32_t DiaPrice(const StShopDiaData* entry)
{
    return entry ? static_cast<std::uint32_t>(entry->m_nPrice) : 0U;
}

// A numeric comparison: a negative balance is short of every price.
inline bool Short(std::uint32_t price)
{
    return static_cast<long long>(Common::GetMyClientData()->iDia) < static_cast<long long>(price);
}

inline bool FreeNickChange()
{
    return Common::GetMyClientData()->btFreeNicknameChange == 0;
}

} // namespace cashshop
