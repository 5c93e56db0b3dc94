#include "UI/Help/FriendModeHelpPopupUI.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "UI/Social/UIFriendModeRoom.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <map>

namespace
{

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kFrameRect(0.0f, 105.0f, 114.0f, 35.0f);
const pf::Rect2 kBotIconRect(840.0f, 420.0f, 35.0f, 40.0f);
const pf::Rect2 kLockIconRect(0.0f, 575.0f, 25.0f, 30.0f);
const pf::Extent2 kFrameSize(35.0f, 35.0f);

template <class T> T* Find(const UIFriendModeRoom* room, const char* name)
{
    return room != nullptr ? room->GetIfAny<T>(name) : nullptr;
}

} // namespace

bool FriendModeHelpPopupUI::createUIByProgramer()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return false;
    const pf::Extent2 visible = VisibleSize();
    m_pBackButton = AddBackButton(this);
    if (m_pBackButton != nullptr)
    {
        m_pBackButton->setPosition(pf::Float2(11.0f, visible.height - 50.0f));
        m_pBackButton->setScale(0.9f);
    }
    m_pRoom = scene->GetUIFriendModeRoom();
    m_pTitleBar = Find<pf::NineSliceImage>(m_pRoom, "TitleBar");
    m_pDetailButton = Find<pf::Button>(m_pRoom, "DetailButton");
    m_pSearchButton = Find<pf::Button>(m_pRoom, "SearchButton");
    m_pModeBar = Find<pf::NineSliceImage>(m_pRoom, "ModeBar");
    m_pMapLayer = Find<pf::SceneNode>(m_pRoom, "MapLayer");
    m_pStartButton = Find<pf::Button>(m_pRoom, "StartButton");
    m_pInviteButton = Find<pf::Button>(m_pRoom, "InviteButton");
    if (m_pRoom != nullptr)
    {
        m_pBotFrame = AddButtonPicture(m_pRoom->GetBotIconPos(), kBotIconRect, 0.7f);
        m_pLockFrame = AddButtonPicture(m_pRoom->GetLockIconPos(), kLockIconRect, 1.0f);
    }

    struct Marker
    {
        pf::SceneNode* target;
        float x;     // 0 for the target's middle
        float above; // over the target's half height
    };
    const Marker markers[] = {{m_pDetailButton, 8, 27}, {m_pTitleBar, -1, 27}, {m_pSearchButton, 8, 24},
                              {m_pModeBar, 8, 20},      {m_pMapLayer, 8, 0},   {m_pStartButton, 8, 27},
                              {m_pInviteButton, 8, 27}, {m_pBotFrame, 8, 27},  {m_pLockFrame, 8, 27}};
    int number = 0;
    for (const Marker& marker : markers)
    {
        ++number;
        if (marker.target == nullptr)
            continue;
        const pf::Extent2 size = marker.target->getContentSize();
        const float x = marker.x < 0.0f ? size.width / 2.0f : marker.x;
        AddNumberSprite(marker.target, number, pf::Float2(x, size.height / 2.0f + marker.above));
    }
    pf::Float2 start(40.0f, visible.height - 150.0f);
    AddLanguageLabel({{1, 30044},
                      {2, 30045},
                      {3, 30046},
                      {4, 30047},
                      {5, 30048},
                      {6, 30041},
                      {7, 30049},
                      {8, 30050},
                      {9, 30051}},
                     this, start, 15.0f, 20.0f, pf::Extent2(0.0f, 0.0f), 0, 0.0f);
    return true;
}

pf::NineSliceImage* FriendModeHelpPopupUI::AddButtonPicture(const pf::Float2& position, const pf::Rect2& icon,
                                                            float iconScale)
{
    pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas, kFrameRect);
    if (frame == nullptr)
        return nullptr;
    frame->setContentSize(kFrameSize);
    frame->setPosition(position);
    addChild(frame);
    if (pf::ImageNode* image = pf::ImageNode::create(kAtlas, icon))
    {
        image->setPosition(pf::Float2(kFrameSize.width / 2.0f, kFrameSize.height / 2.0f));
        image->setScale(iconScale);
        frame->addChild(image);
    }
    return frame;
}

void FriendModeHelpPopupUI::onOpenHelpPopupUI(CommonScene*)
{
    // The widgets are those of the room it was built on; a later room is not reached through them.
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr || scene->GetUIFriendModeRoom() != m_pRoom)
        return;
    ChangeParent(static_cast<pf::SceneNode*>(m_pTitleBar), true);
    ChangeParent(m_pDetailButton, true);
    ChangeParent(m_pSearchButton, true);
    ChangeParent(static_cast<pf::SceneNode*>(m_pModeBar), true);
    ChangeParent(m_pMapLayer, true);
    ChangeParent(m_pStartButton, true);
    ChangeParent(m_pInviteButton, true);
    if (m_pRoom != nullptr)
        m_pRoom->OnOffDetailPopup(true, true);
}

void FriendModeHelpPopupUI::onCloseHelpPopupUI(CommonScene*)
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene != nullptr && m_pRoom != nullptr && scene->GetUIFriendModeRoom() == m_pRoom)
        m_pRoom->OnOffDetailPopup(false, false);
}

void FriendModeHelpPopupUI::backButtonCallback()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    CommonScene* scene = getScene();
    if (scene != nullptr && scene->getChildByTag(kRegistTag) == this && isOpenedFlag())
        closeUISelf(scene);
}
