/*
 * Keeps what the battle HUD and the lobby UI share: billboard pools, label lists, node pointers,
 * popups, widget groups, selection indices and fixed layout numbers. Pools and lists are handed
 * out by pointer, so callers fill and empty them directly. Stored node pointers must not outlive
 * their scene: Init and InitEx drop the battle's pointers, and ForgetNodes removes the nodes of a
 * given set wherever it finds them. The layout getters return constants, from which the centre
 * getters work out positions, three of them with the current visible height. The state has no
 * lock.
 */
#include "Cloud/GUIData.h"

#include "Cloud/StoreValues.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/WidgetComposite.h"
#include "UI/Lobby/ServerMaintenancePopupUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <algorithm>

namespace Cloud
{
namespace GUIData
{
namespace
{
// Init empties this pool and those below. A new pool has to be added to Init, ForgetNodes and
// ListValuesForTest.
BillBoardPool m_HurtWaterGunSpriteList;
BillBoardPool m_HurtTormoSpriteList;
BillBoardPool m_HurtLastSpriteList;
BillBoardPool m_HurtMedicSpriteList;
BillBoardPool m_HurtSkillSpriteList;
BillBoardPool m_HurtShieldSpriteList;
BillBoardPool m_HurtMyocatSkillSpriteList;
BillBoardPool m_HurtIronSkillSpriteList;
BillBoardPool m_HurtBladeSkillSpriteList;
// One pool for each cartridge type, with the type itself as the index.
BillBoardPool m_BulletSpriteList[kCartridgeTypeCount];
BillBoardPool m_BulletMarkSpriteList[kCartridgeTypeCount];
// The index is the team, 0 or 1.
BillBoardPool m_RespawnSpriteList[2];
BillBoardPool m_DeadSpriteList[2];
// The first index is the hero, counted from 0, and the second is the team, 0 or 1.
BillBoardPool m_SkillSpriteList[kHeroCount][2];
std::list<pf::Label*> m_DamageSpriteList;
std::list<pf::Label*> m_ScoreActionLabelList;

pf::ColorLayer* m_pLoad = nullptr;
float fDamageOffsetX = 0.0f;
pf::ImageNode* m_pCaptainXIcon = nullptr;
// Pairs of type and sprite in the order they were added; GetAimZoomSprite searches them from the
// front.
std::vector<std::pair<unsigned char, pf::ImageNode*>> m_vZoomSprite;
pf::ImageNode* m_sprAimZoom = nullptr;
pf::ValueSlider* m_ZoomSlider = nullptr;
pf::ImageNode* m_sprHPCharHurt = nullptr;
UIWeapon* m_pUIWeapon = nullptr;
UIBuff* m_pUIBuff = nullptr;
pf::ImageNode* m_pSprChat_X = nullptr;
pf::ImageNode* m_spriteDirBack = nullptr;
pf::ImageNode* m_spriteDir = nullptr;
pf::LayerNode* m_pChatMainLayer = nullptr;
// Not part of the battle reset, so a moved chat layer keeps its place. ResetForTest repeats the
// two numbers, so change them together.
pf::Float2 g_MainChatLayerPos{70.0f, 150.0f};
// Neither Init nor ResetForTest empties this map; ForgetNodes takes out single rows, and callers
// change it through GetReservedGameStatusLayouts.
std::map<std::uint64_t, pf::Widget*> m_MapReservedGameStatusLayout;
std::list<pf::SceneNode*> m_HideUIToGameEnd;
ServerInspectPopupUI* m_pServerInspectPopup = nullptr;
bool m_bIsPossibleBRInven = false;
WidgetComposite* m_pRootGameWC = nullptr;
WidgetComposite* m_pMessageComposite = nullptr;
pf::LayerNode* m_layerTouchUI = nullptr;
pf::VectorLines3D* m_pDrawNode3D = nullptr;
// The selected and the scrolled hero start at 1, while the selections below start at 0;
// ResetForTest has to use the same numbers.
unsigned char _btSelectedChar = 1;
unsigned char _btScrollChar = 1;
unsigned char _btSelectedEquip = 0;
unsigned char _btSelectedChargeTab = 0;
unsigned char _btSelectedCharge = 0;
unsigned char _btSelectedMedal = 0;
unsigned char m_btBuyPopUp = 0;
int m_iSelectTab = 0;
bool m_bSelectCharList = true;
int m_iLobbyUIButtonIdx = 0;
int m_iCompositeInvenIndex = 0;

// The groups from here on are not touched by Init, InitEx or ForgetNodes; their setters and
// ResetForTest change them.
WidgetComposite* m_pLobbyUIRootWidgetContainer = nullptr;
WidgetComposite* m_pLobbyUIButtonWidgetContainer = nullptr;
WidgetComposite* m_pMessagePopupWidgetComposite = nullptr;
WidgetComposite* m_pDaliyBonusPopupWidgetComposite = nullptr;
WidgetComposite* m_pSettingPopupWidgetContainer = nullptr;
WidgetComposite* m_pCrewPopupWidgetContainer = nullptr;
WidgetComposite* m_pSelectCharUIWidgetContainer = nullptr;
WidgetComposite* m_pHeroHelpPopupUIWidgetContainer = nullptr;
WidgetComposite* m_pSelectCountryUIWidgetContainer = nullptr;
WidgetComposite* m_pNoticeInviteRootWidgetContainer = nullptr;
WidgetComposite* m_pNoticeTeamRootWidgetComposite = nullptr;
WidgetComposite* m_pNoticeTeamCancelWidgetComposite = nullptr;

float VisibleHeight()
{
    // Asked anew on each call, so that positions follow a change of the visible size.
    return pf::Stage::Get().getVisibleSize().height;
}

// (pos.x + width / 2, H - height / 2 - pos.y): a centre measured from the top of the screen.
pf::Float2 CenterFromTop(const pf::Float2& pos, const pf::Extent2& size)
{
    // Stage y grows upwards, so the distance from the top is taken off the height. With a visible
    // height of 720, position (14, 8) and size 118 x 108 give x = 14 + 59 = 73 and y = 720 - 54 -
    // 8 = 658.
    return {pos.x + size.width * 0.5f, VisibleHeight() - size.height * 0.5f - pos.y};
}

void ReleaseIfSet(WidgetComposite* group)
{
    // A group that was never set is null and has nothing to release.
    if (group)
        group->Release();
}

bool Holds(const NodeSet& nodes, const pf::SceneNode* node)
{
    // A null entry never counts as held, so the Forget code leaves empty places as they are,
    // whatever the set contains.
    return node != nullptr && nodes.count(node) != 0;
}

// Removes the set's nodes from a list or pool and keeps the order of the rest: A, B, C with B in
// the set becomes A, C. Iterators into the sequence must not be kept across the call. The lambda
// takes a SceneNode pointer, so the same code serves labels, billboards and plain nodes.
template <class Sequence> void ForgetIn(const NodeSet& nodes, Sequence& sequence)
{
    sequence.erase(std::remove_if(sequence.begin(), sequence.end(),
                                  [&nodes](const pf::SceneNode* node) { return Holds(nodes, node); }),
                   sequence.end());
}
} // namespace

// Drops the pointers of the last battle without releasing or removing any node. The weapon and
// buff UI, direction sprites, chat position, reserved rows, touch layer, bounding box node,
// selections and widget groups stay; InitEx resets a few more.
void Init()
{
    m_pLoad = nullptr;
    m_HurtWaterGunSpriteList.clear();
    m_HurtTormoSpriteList.clear();
    m_HurtLastSpriteList.clear();
    m_HurtMedicSpriteList.clear();
    m_HurtSkillSpriteList.clear();
    m_HurtShieldSpriteList.clear();
    m_HurtMyocatSkillSpriteList.clear();
    m_HurtIronSkillSpriteList.clear();
    m_HurtBladeSkillSpriteList.clear();
    for (int team = 0; team < 2; ++team)
    {
        m_RespawnSpriteList[team].clear();
        m_DeadSpriteList[team].clear();
    }
    for (int kind = 0; kind < kCartridgeTypeCount; ++kind)
    {
        m_BulletSpriteList[kind].clear();
        m_BulletMarkSpriteList[kind].clear();
    }
    // Both loop variables are references, so clear reaches the stored pools; a pool taken by value
    // would only empty a copy.
    for (auto& pools : m_SkillSpriteList)
        for (BillBoardPool& pool : pools)
            pool.clear();
    fDamageOffsetX = 0.0f;
    m_pCaptainXIcon = nullptr;
    ClearAimZoomSprite();
    m_sprAimZoom = nullptr;
    // The last battle's HUD went with its scene.
    m_sprHPCharHurt = nullptr;
    m_HideUIToGameEnd.clear();
    m_ZoomSlider = nullptr;
    m_pSprChat_X = nullptr;
    m_DamageSpriteList.clear();
    m_ScoreActionLabelList.clear();
}

// Second part of the reset, which Init does not call. The message group's pointer is lost here, so
// ReleaseAllWidgetComposites has to run earlier if that group is still to be released through it.
void InitEx()
{
    m_bIsPossibleBRInven = false;
    m_pRootGameWC = nullptr;
    m_pMessageComposite = nullptr;
    m_pChatMainLayer = nullptr;
}

// Covers each kind of storage in turn: pools, lists, the row map, the zoom pairs and the single
// pointers. A new member that points to a node needs a line here, or it would go on pointing to a
// node that is gone. The WidgetComposite pointers are not looked at.
void ForgetNodes(const NodeSet& nodes)
{
    // The list holds addresses, because a list of the pools themselves would hold copies and the
    // originals would keep the nodes.
    for (BillBoardPool* pool :
         {&m_HurtWaterGunSpriteList, &m_HurtTormoSpriteList, &m_HurtLastSpriteList, &m_HurtMedicSpriteList,
          &m_HurtSkillSpriteList, &m_HurtShieldSpriteList, &m_HurtMyocatSkillSpriteList,
          &m_HurtIronSkillSpriteList, &m_HurtBladeSkillSpriteList})
        ForgetIn(nodes, *pool);
    for (int team = 0; team < 2; ++team)
    {
        ForgetIn(nodes, m_RespawnSpriteList[team]);
        ForgetIn(nodes, m_DeadSpriteList[team]);
    }
    for (int kind = 0; kind < kCartridgeTypeCount; ++kind)
    {
        ForgetIn(nodes, m_BulletSpriteList[kind]);
        ForgetIn(nodes, m_BulletMarkSpriteList[kind]);
    }
    // Walks all heroes and both teams, so no index has to be known here.
    for (auto& pools : m_SkillSpriteList)
        for (BillBoardPool& pool : pools)
            ForgetIn(nodes, pool);
    ForgetIn(nodes, m_DamageSpriteList);
    ForgetIn(nodes, m_ScoreActionLabelList);
    ForgetIn(nodes, m_HideUIToGameEnd);
    // The keys of a map are constant, so remove_if cannot be used and entries are erased one by
    // one. Erasing makes the iterator invalid, which is why the loop goes on from the one erase
    // returns, and steps with next only when the row stays.
    for (auto it = m_MapReservedGameStatusLayout.begin(); it != m_MapReservedGameStatusLayout.end();)
        it = Holds(nodes, it->second) ? m_MapReservedGameStatusLayout.erase(it) : std::next(it);
    // The node is the second half of the pair, so ForgetIn does not fit. The whole pair goes, and
    // GetAimZoomSprite then answers null for that type unless another pair has it.
    m_vZoomSprite.erase(std::remove_if(m_vZoomSprite.begin(), m_vZoomSprite.end(),
                                       [&nodes](const auto& pair) { return Holds(nodes, pair.second); }),
                        m_vZoomSprite.end());

    // Single pointers have no sequence to shrink, so each is passed by name to ForgetIfIn.
    ForgetIfIn(nodes, m_pLoad);
    ForgetIfIn(nodes, m_pCaptainXIcon);
    ForgetIfIn(nodes, m_sprAimZoom);
    ForgetIfIn(nodes, m_ZoomSlider);
    ForgetIfIn(nodes, m_sprHPCharHurt);
    ForgetIfIn(nodes, m_pSprChat_X);
    ForgetIfIn(nodes, m_spriteDirBack);
    ForgetIfIn(nodes, m_spriteDir);
    ForgetIfIn(nodes, m_pChatMainLayer);
    ForgetIfIn(nodes, m_pServerInspectPopup);
    ForgetIfIn(nodes, m_layerTouchUI);
    ForgetIfIn(nodes, m_pDrawNode3D);
}

// Gives the pool itself and not a copy, so what a caller adds is seen by the next one. The pointer
// stays valid for the whole run, but Init and ForgetNodes can remove entries, so do not keep
// iterators across them. The other pool getters work alike.
BillBoardPool* GetHurtWaterGunBillBoards()
{
    return &m_HurtWaterGunSpriteList;
}
BillBoardPool* GetHurtTormoBillBoards()
{
    return &m_HurtTormoSpriteList;
}
BillBoardPool* GetHurtLastBillBoards()
{
    return &m_HurtLastSpriteList;
}
BillBoardPool* GetHurtMedicBillBoards()
{
    return &m_HurtMedicSpriteList;
}
BillBoardPool* GetHurtSkillBillBoards()
{
    return &m_HurtSkillSpriteList;
}
BillBoardPool* GetHurtShieldBillBoards()
{
    return &m_HurtShieldSpriteList;
}
BillBoardPool* GetHurtMyocatSkillBillBoards()
{
    return &m_HurtMyocatSkillSpriteList;
}
BillBoardPool* GetHurtIronSkillBillBoards()
{
    return &m_HurtIronSkillSpriteList;
}
BillBoardPool* GetHurtBladeSkillBillBoards()
{
    return &m_HurtBladeSkillSpriteList;
}
// The kind is not checked, so it must be below kCartridgeTypeCount; the same holds for the mark
// pools.
BillBoardPool* GetBulletBillBoards(unsigned char kind)
{
    return &m_BulletSpriteList[kind];
}
BillBoardPool* GetBulletMarkBillBoards(unsigned char kind)
{
    return &m_BulletMarkSpriteList[kind];
}
// The team is not checked and must be 0 or 1, here and for the dead marks.
BillBoardPool* GetRespawnBillBoards(unsigned char team)
{
    return &m_RespawnSpriteList[team];
}
BillBoardPool* GetDeadMarkBillBoards(unsigned char team)
{
    return &m_DeadSpriteList[team];
}
// Neither index is checked: heroIndex must be below kHeroCount and team must be 0 or 1. As an
// index it starts at 0, whereas the selected hero starts at 1.
BillBoardPool* GetSkillBillBoards(unsigned char heroIndex, unsigned char team)
{
    return &m_SkillSpriteList[heroIndex][team];
}

// The live list: labels put in here stay until a caller, Init or ForgetNodes takes them out.
std::list<pf::Label*>* GetDamageLabels()
{
    return &m_DamageSpriteList;
}
std::list<pf::Label*>* GetScoreActionLabels()
{
    return &m_ScoreActionLabelList;
}

pf::ColorLayer* GetLoadingScreenLayer()
{
    return m_pLoad;
}
void SetLoadingScreenLayer(pf::ColorLayer* layer)
{
    m_pLoad = layer;
}
float GetDamageOffsetX()
{
    return fDamageOffsetX;
}
void SetDamageOffsetX(float offset)
{
    fDamageOffsetX = offset;
}
pf::ImageNode* GetCaptainXMarkIcon()
{
    return m_pCaptainXIcon;
}
void SetCaptainXMarkIcon(pf::ImageNode* icon)
{
    m_pCaptainXIcon = icon;
}

// The first pair with the type wins. Null means that no sprite was added for it, or that a null
// one was, so callers need one test for both.
pf::ImageNode* GetAimZoomSprite(unsigned char type)
{
    for (const auto& pair : m_vZoomSprite)
        if (pair.first == type)
            return pair.second;
    return nullptr;
}
// Appends without looking for the type. If type 2 is added twice, GetAimZoomSprite(2) goes on
// giving the first sprite until ClearAimZoomSprite empties the list.
void SetAimZoomSprite(unsigned char type, pf::ImageNode* sprite)
{
    m_vZoomSprite.emplace_back(type, sprite);
}
// Forgets the sprites and leaves the nodes themselves in the scene. Init calls it, so the sprites
// have to be set again after a battle reset.
void ClearAimZoomSprite()
{
    for (auto& pair : m_vZoomSprite)
        pair.second = nullptr;
    m_vZoomSprite.clear();
}

pf::ImageNode* GetZoomSprite()
{
    return m_sprAimZoom;
}
void SetZoomSprite(pf::ImageNode* sprite)
{
    m_sprAimZoom = sprite;
}
pf::ValueSlider* GetZoomSlider()
{
    return m_ZoomSlider;
}
void SetZoomSlider(pf::ValueSlider* slider)
{
    m_ZoomSlider = slider;
}
pf::ImageNode* GetCharacterHurtSprite()
{
    return m_sprHPCharHurt;
}
void SetCharacterHurtSprite(pf::ImageNode* sprite)
{
    m_sprHPCharHurt = sprite;
}
UIWeapon* GetWeaponUI()
{
    return m_pUIWeapon;
}
void SetWeaponUI(UIWeapon* ui)
{
    m_pUIWeapon = ui;
}
UIBuff* GetBuffUI()
{
    return m_pUIBuff;
}
void SetBuffUI(UIBuff* ui)
{
    m_pUIBuff = ui;
}
pf::ImageNode* GetChattingXSprite()
{
    return m_pSprChat_X;
}
void SetChattingXSprite(pf::ImageNode* sprite)
{
    m_pSprChat_X = sprite;
}
pf::ImageNode* GetDirectionBackgroundSprite()
{
    return m_spriteDirBack;
}
void SetDirectionBackgroundSprite(pf::ImageNode* sprite)
{
    m_spriteDirBack = sprite;
}
pf::ImageNode* GetDirectionSprite()
{
    return m_spriteDir;
}
void SetDirectionSprite(pf::ImageNode* sprite)
{
    m_spriteDir = sprite;
}
pf::LayerNode* GetMainChattingLayer()
{
    return m_pChatMainLayer;
}
void SetMainChattingLayer(pf::LayerNode* layer)
{
    m_pChatMainLayer = layer;
}
// Refers to the stored position, so a later SetMainChatLayerPos changes what the caller sees; copy
// it to compare old with new.
const pf::Float2& GetMainChatLayerPos()
{
    return g_MainChatLayerPos;
}
void SetMainChatLayerPos(const pf::Float2& pos)
{
    g_MainChatLayerPos = pos;
}
// The live map, never null. Callers add and erase rows in it directly, so an iterator must not be
// kept across ForgetNodes, which can erase the row it stands on.
std::map<std::uint64_t, pf::Widget*>* GetReservedGameStatusLayouts()
{
    return &m_MapReservedGameStatusLayout;
}
std::list<pf::SceneNode*>* GetHideUIToGameEnd()
{
    return &m_HideUIToGameEnd;
}
// Replaces the old content with a copy, so the caller's list may go away afterwards. Pass another
// list than the one GetHideUIToGameEnd points to, because the clear runs before the copying.
void SetHideUIToGameEnd(const std::list<pf::SceneNode*>& list)
{
    m_HideUIToGameEnd.clear();
    m_HideUIToGameEnd.insert(m_HideUIToGameEnd.end(), list.begin(), list.end());
}
ServerInspectPopupUI* GetServerInspectorPopupUI()
{
    return m_pServerInspectPopup;
}
void SetServerInspectorPopupUI(ServerInspectPopupUI* popup)
{
    m_pServerInspectPopup = popup;
}
bool GetIsPossibleBattleRoyalInventory()
{
    return m_bIsPossibleBRInven;
}
void SetIsPossibleBattleRoyalInventory(bool possible)
{
    m_bIsPossibleBRInven = possible;
}
WidgetComposite* GetRootWidgetComposite()
{
    return m_pRootGameWC;
}
void SetRootWidgetComposite(WidgetComposite* group)
{
    m_pRootGameWC = group;
}
WidgetComposite* GetMessageWidgetComposite()
{
    return m_pMessageComposite;
}
void SetMessageWidgetComposite(WidgetComposite* group)
{
    m_pMessageComposite = group;
}
pf::LayerNode* GetTouchUILayer()
{
    return m_layerTouchUI;
}
void SetTouchUILayer(pf::LayerNode* layer)
{
    m_layerTouchUI = layer;
}
pf::VectorLines3D* GetCharacterBoundingBoxDrawNode()
{
    return m_pDrawNode3D;
}
void SetCharacterBoundingBoxDrawNode(pf::VectorLines3D* node)
{
    m_pDrawNode3D = node;
}
unsigned char GetSelectedCharacterIndex()
{
    return _btSelectedChar;
}
void SetSelectedCharacterIndex(unsigned char hero)
{
    _btSelectedChar = hero;
}
unsigned char GetScrollCharacterIndex()
{
    return _btScrollChar;
}
void SetScrollCharacterIndex(unsigned char hero)
{
    _btScrollChar = hero;
}
unsigned char GetSelectedEquipIndex()
{
    return _btSelectedEquip;
}
void SetSelectedEquipIndex(unsigned char index)
{
    _btSelectedEquip = index;
}
unsigned char GetSelectedChargeTabIndex()
{
    return _btSelectedChargeTab;
}
void SetSelectedChargeTabIndex(unsigned char index)
{
    _btSelectedChargeTab = index;
}
unsigned char GetSelectedChargeIndex()
{
    return _btSelectedCharge;
}
void SetSelectedChargeIndex(unsigned char index)
{
    _btSelectedCharge = index;
}
unsigned char GetSelectedMedal()
{
    return _btSelectedMedal;
}
void SetSelectedMedal(unsigned char medal)
{
    _btSelectedMedal = medal;
}
unsigned char GetBuyPopupIndex()
{
    return m_btBuyPopUp;
}
void SetBuyPopupIndex(unsigned char index)
{
    m_btBuyPopUp = index;
}
int GetSelectedTab()
{
    return m_iSelectTab;
}
void SetSelectedTab(int tab)
{
    m_iSelectTab = tab;
}
bool GetIsSelectCharList()
{
    return m_bSelectCharList;
}
void SetIsSelectCharList(bool select)
{
    m_bSelectCharList = select;
}
int GetLobbyUIButtonIndex()
{
    return m_iLobbyUIButtonIdx;
}
void SetLobbyUIButtonIndex(int index)
{
    m_iLobbyUIButtonIdx = index;
}
int GetLobbyInventoryWidgetCompositeIndex()
{
    return m_iCompositeInvenIndex;
}
void SetLobbyInventoryWidgetCompositeIndex(int index)
{
    m_iCompositeInvenIndex = index;
}

WidgetComposite* GetLobbyUIRootWidgetComposite()
{
    return m_pLobbyUIRootWidgetContainer;
}
void SetLobbyUIRootWidgetComposite(WidgetComposite* group)
{
    m_pLobbyUIRootWidgetContainer = group;
}
WidgetComposite* GetLobbyUIButtonWidgetComposite()
{
    return m_pLobbyUIButtonWidgetContainer;
}
void SetLobbyUIButtonWidgetComposite(WidgetComposite* group)
{
    m_pLobbyUIButtonWidgetContainer = group;
}
WidgetComposite* GetMessagePopupWidgetComposite()
{
    return m_pMessagePopupWidgetComposite;
}
void SetMessagePopupWidgetComposite(WidgetComposite* group)
{
    m_pMessagePopupWidgetComposite = group;
}
WidgetComposite* GetDailyBonusPopupWidgetComposite()
{
    return m_pDaliyBonusPopupWidgetComposite;
}
void SetDailyBonusPopupWidgetComposite(WidgetComposite* group)
{
    m_pDaliyBonusPopupWidgetComposite = group;
}
WidgetComposite* GetSettingPopupWidgetComposite()
{
    return m_pSettingPopupWidgetContainer;
}
void SetSettingPopupWidgetComposite(WidgetComposite* group)
{
    m_pSettingPopupWidgetContainer = group;
}
WidgetComposite* GetCrewPopupWidgetComposite()
{
    return m_pCrewPopupWidgetContainer;
}
void SetCrewPopupWidgetComposite(WidgetComposite* group)
{
    m_pCrewPopupWidgetContainer = group;
}
WidgetComposite* GetSelectCharacterUIWidgetComposite()
{
    return m_pSelectCharUIWidgetContainer;
}
void SetSelectCharacterUIWidgetComposite(WidgetComposite* group)
{
    m_pSelectCharUIWidgetContainer = group;
}
WidgetComposite* GetHeroHelpPopupUIWidgetComposite()
{
    return m_pHeroHelpPopupUIWidgetContainer;
}
void SetHeroHelpPopupUIWidgetComposite(WidgetComposite* group)
{
    m_pHeroHelpPopupUIWidgetContainer = group;
}
WidgetComposite* GetSelectCountryUIWidgetComposite()
{
    return m_pSelectCountryUIWidgetContainer;
}
void SetSelectCountryUIWidgetComposite(WidgetComposite* group)
{
    m_pSelectCountryUIWidgetContainer = group;
}
WidgetComposite* GetNoticeInviteRootWidgetComposite()
{
    return m_pNoticeInviteRootWidgetContainer;
}
void SetNoticeInviteRootWidgetComposite(WidgetComposite* group)
{
    m_pNoticeInviteRootWidgetContainer = group;
}
WidgetComposite* GetNoticeTeamRootWidgetComposite()
{
    return m_pNoticeTeamRootWidgetComposite;
}
void SetNoticeTeamRootWidgetComposite(WidgetComposite* group)
{
    m_pNoticeTeamRootWidgetComposite = group;
}
WidgetComposite* GetNoticeTeamCancelWidgetComposite()
{
    return m_pNoticeTeamCancelWidgetComposite;
}
void SetNoticeTeamCancelWidgetComposite(WidgetComposite* group)
{
    m_pNoticeTeamCancelWidgetComposite = group;
}

// Releases these six groups in this order and skips those that are null. The function does not set
// the pointers to null itself. The button, setting, daily bonus, hero and country groups are not
// released here.
void ReleaseAllWidgetComposites()
{
    ReleaseIfSet(m_pMessageComposite);
    ReleaseIfSet(m_pCrewPopupWidgetContainer);
    ReleaseIfSet(m_pLobbyUIRootWidgetContainer);
    ReleaseIfSet(m_pNoticeInviteRootWidgetContainer);
    ReleaseIfSet(m_pNoticeTeamRootWidgetComposite);
    ReleaseIfSet(m_pNoticeTeamCancelWidgetComposite);
}

// Turns a damage type into 5 when the user's current weapon has cartridge type 1; otherwise the
// type comes back unchanged. Only types 0 to 10 can change: with such a weapon, type 3 becomes 5,
// while type 11 stays 11. A null user also leaves the type as it is.
unsigned char GetDamageType(const UserInfor* user, unsigned char type)
{
    if (type > 10 || !user)
        return type;
    // The slot is tested before it is used as an index, so a slot of 2 or more counts as having no
    // weapon and does not read past the slots used here.
    const StWeaponData* weapon =
        user->btCurWeaponSlot < 2 ? user->pWeaponData[user->btCurWeaponSlot] : nullptr;
    // The null test comes first, so the item reference is never asked about an empty slot.
    if (weapon && ReferenceManager::Item.GetWeaponCartridgeType(weapon) == 1)
        return 5;
    return type;
}

pf::Float2 GetThrowKeyPos()
{
    return {60.0f, 130.0f};
}
pf::Float2 GetThrowKeyChangePos()
{
    return {3.0f, -70.0f};
}
pf::Float2 GetShootKeyPos()
{
    return {180.0f, 180.0f};
}
pf::Float2 GetJumpKeyPos()
{
    return {150.0f, 70.0f};
}
pf::Float2 GetZoomKeyPos()
{
    return {60.0f, 230.0f};
}
pf::Float2 GetSkillKeyPos()
{
    return {260.0f, 90.0f};
}
pf::Extent2 GetHPBarSize()
{
    return {220.0f, 30.0f};
}
pf::Float2 GetHPGageKeyPos()
{
    return {35.0f, 52.0f};
}
pf::Float2 GetSingleRankingUIPos()
{
    return {14.0f, 8.0f};
}
pf::Extent2 GetSingleRankingUISize()
{
    return {250.0f, 104.0f};
}
pf::Extent2 GetMiniMapSpriteSize()
{
    return {118.0f, 108.0f};
}
pf::Float2 GetMiniMapGapPos()
{
    return {14.0f, 8.0f};
}
pf::Extent2 GetBuffSlotSize()
{
    return {36.0f, 36.0f};
}
// The width of 116 is twice the 58 of GetChatOpenBtnSize and the height equals it, but the numbers
// are written separately, so look at both when one changes.
pf::Extent2 GetMainChatLayerSize()
{
    return {116.0f, 58.0f};
}
pf::Extent2 GetChatOpenBtnSize()
{
    return {58.0f, 58.0f};
}
// Taken from the chat button, as are the two sizes below, so changing GetChatOpenBtnSize resizes
// all of them.
pf::Extent2 GetUserListOpenBtnSize()
{
    return GetChatOpenBtnSize();
}
pf::Extent2 GetCharChangeOpenBtnSize()
{
    return GetChatOpenBtnSize();
}
pf::Extent2 GetMainChatLayerSubBtnSize()
{
    return GetChatOpenBtnSize();
}
pf::Extent2 GetChatViewSize()
{
    return {350.0f, 125.0f};
}
pf::Float2 GetChatViewPos()
{
    return {12.0f, 178.0f};
}
// The weapon and sub weapon cells below repeat the height of 90, so a new list height means
// changing them too.
pf::Extent2 GetGameItemListSize()
{
    return {380.0f, 90.0f};
}
pf::Float2 GetGameItemListGapPos()
{
    return {10.0f, 9.0f};
}
pf::Extent2 GetGameListWeaponCellSize()
{
    return {146.0f, 90.0f};
}
pf::Extent2 GetGameListSubWeaponCellSize()
{
    return {80.0f, 90.0f};
}
pf::Float2 GetGameNormalKillLogPos()
{
    return {180.0f, 187.0f};
}
pf::Float2 GetGameNormalKillLogGapPos()
{
    return {180.0f, 12.0f};
}
pf::Float2 GetMoveKeyPos()
{
    return {150.0f, 150.0f};
}
int GetNormalKillLogHeight()
{
    return 180;
}
int GetBattleRoyalKillLogHeight()
{
    return 140;
}
int GetGameKillLogWidth()
{
    return 360;
}
int GetGameKillLogListHeight()
{
    return 24;
}

// With a visible height of 720 this is x = 14 + 125 = 139 and y = 720 - 52 - 8 = 660.
pf::Float2 GetSingleRankingCenterPos()
{
    return CenterFromTop(GetSingleRankingUIPos(), GetSingleRankingUISize());
}
// The gap is measured from the top, so the centre moves up with a taller screen while its distance
// from the top edge stays the same.
pf::Float2 GetMiniMapCenterPos()
{
    return CenterFromTop(GetMiniMapGapPos(), GetMiniMapSpriteSize());
}
// With a visible height of 720 this is x = 12 + 175 = 187 and y = 720 - 62.5 - 178 = 479.5.
pf::Float2 GetChatViewCenterPos()
{
    return CenterFromTop(GetChatViewPos(), GetChatViewSize());
}
// Measured from the bottom, unlike the three centres above, so CenterFromTop is not used and the
// visible height plays no part: x = 10 + 190 = 200 and y = 9 + 45 = 54 on any screen.
pf::Float2 GetGameItemListCenterPos()
{
    const pf::Float2 gap = GetGameItemListGapPos();
    const pf::Extent2 size = GetGameItemListSize();
    return {gap.x + size.width * 0.5f, gap.y + size.height * 0.5f};
}

// The start values a new process has; the kill feed's reserved rows, which the store retains, keep to
// their own release.
void ResetForTest()
{
    // The two battle resets come first, and the lines below add what they leave alone. Each number
    // has to match the initialiser at the top of the file.
    Init();
    InitEx();
    m_vZoomSprite.clear();
    m_pUIWeapon = nullptr;
    m_pUIBuff = nullptr;
    m_spriteDirBack = nullptr;
    m_spriteDir = nullptr;
    g_MainChatLayerPos = pf::Float2{70.0f, 150.0f};
    m_pServerInspectPopup = nullptr;
    m_layerTouchUI = nullptr;
    m_pDrawNode3D = nullptr;
    _btSelectedChar = 1;
    _btScrollChar = 1;
    _btSelectedEquip = 0;
    _btSelectedChargeTab = 0;
    _btSelectedCharge = 0;
    _btSelectedMedal = 0;
    m_btBuyPopUp = 0;
    m_iSelectTab = 0;
    m_bSelectCharList = true;
    m_iLobbyUIButtonIdx = 0;
    m_iCompositeInvenIndex = 0;
    // The groups are dropped and not released, so a test that created some must release them
    // before this call.
    m_pLobbyUIRootWidgetContainer = nullptr;
    m_pLobbyUIButtonWidgetContainer = nullptr;
    m_pMessagePopupWidgetComposite = nullptr;
    m_pDaliyBonusPopupWidgetComposite = nullptr;
    m_pSettingPopupWidgetContainer = nullptr;
    m_pCrewPopupWidgetContainer = nullptr;
    m_pSelectCharUIWidgetContainer = nullptr;
    m_pHeroHelpPopupUIWidgetContainer = nullptr;
    m_pSelectCountryUIWidgetContainer = nullptr;
    m_pNoticeInviteRootWidgetContainer = nullptr;
    m_pNoticeTeamRootWidgetComposite = nullptr;
    m_pNoticeTeamCancelWidgetComposite = nullptr;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    // The names are those of the variables. The reserved rows are left out because ResetForTest
    // does not restore them, so listing them would report leftovers as a failed reset.
    values.Add("m_HurtWaterGunSpriteList", m_HurtWaterGunSpriteList);
    values.Add("m_HurtTormoSpriteList", m_HurtTormoSpriteList);
    values.Add("m_HurtLastSpriteList", m_HurtLastSpriteList);
    values.Add("m_HurtMedicSpriteList", m_HurtMedicSpriteList);
    values.Add("m_HurtSkillSpriteList", m_HurtSkillSpriteList);
    values.Add("m_HurtShieldSpriteList", m_HurtShieldSpriteList);
    values.Add("m_HurtMyocatSkillSpriteList", m_HurtMyocatSkillSpriteList);
    values.Add("m_HurtIronSkillSpriteList", m_HurtIronSkillSpriteList);
    values.Add("m_HurtBladeSkillSpriteList", m_HurtBladeSkillSpriteList);
    values.Add("m_BulletSpriteList", m_BulletSpriteList);
    values.Add("m_BulletMarkSpriteList", m_BulletMarkSpriteList);
    values.Add("m_RespawnSpriteList", m_RespawnSpriteList);
    values.Add("m_DeadSpriteList", m_DeadSpriteList);
    values.Add("m_SkillSpriteList", m_SkillSpriteList);
    values.Add("m_DamageSpriteList", m_DamageSpriteList);
    values.Add("m_ScoreActionLabelList", m_ScoreActionLabelList);
    values.Add("m_pLoad", m_pLoad);
    values.Add("fDamageOffsetX", fDamageOffsetX);
    values.Add("m_pCaptainXIcon", m_pCaptainXIcon);
    values.Add("m_vZoomSprite", m_vZoomSprite);
    values.Add("m_sprAimZoom", m_sprAimZoom);
    values.Add("m_ZoomSlider", m_ZoomSlider);
    values.Add("m_sprHPCharHurt", m_sprHPCharHurt);
    values.Add("m_pUIWeapon", m_pUIWeapon);
    values.Add("m_pUIBuff", m_pUIBuff);
    values.Add("m_pSprChat_X", m_pSprChat_X);
    values.Add("m_spriteDirBack", m_spriteDirBack);
    values.Add("m_spriteDir", m_spriteDir);
    values.Add("m_pChatMainLayer", m_pChatMainLayer);
    values.Add("g_MainChatLayerPos", g_MainChatLayerPos);
    values.Add("m_HideUIToGameEnd", m_HideUIToGameEnd);
    values.Add("m_pServerInspectPopup", m_pServerInspectPopup);
    values.Add("m_bIsPossibleBRInven", m_bIsPossibleBRInven);
    values.Add("m_pRootGameWC", m_pRootGameWC);
    values.Add("m_pMessageComposite", m_pMessageComposite);
    values.Add("m_layerTouchUI", m_layerTouchUI);
    values.Add("m_pDrawNode3D", m_pDrawNode3D);
    values.Add("_btSelectedChar", _btSelectedChar);
    values.Add("_btScrollChar", _btScrollChar);
    values.Add("_btSelectedEquip", _btSelectedEquip);
    values.Add("_btSelectedChargeTab", _btSelectedChargeTab);
    values.Add("_btSelectedCharge", _btSelectedCharge);
    values.Add("_btSelectedMedal", _btSelectedMedal);
    values.Add("m_btBuyPopUp", m_btBuyPopUp);
    values.Add("m_iSelectTab", m_iSelectTab);
    values.Add("m_bSelectCharList", m_bSelectCharList);
    values.Add("m_iLobbyUIButtonIdx", m_iLobbyUIButtonIdx);
    values.Add("m_iCompositeInvenIndex", m_iCompositeInvenIndex);
    values.Add("m_pLobbyUIRootWidgetContainer", m_pLobbyUIRootWidgetContainer);
    values.Add("m_pLobbyUIButtonWidgetContainer", m_pLobbyUIButtonWidgetContainer);
    values.Add("m_pMessagePopupWidgetComposite", m_pMessagePopupWidgetComposite);
    values.Add("m_pDaliyBonusPopupWidgetComposite", m_pDaliyBonusPopupWidgetComposite);
    values.Add("m_pSettingPopupWidgetContainer", m_pSettingPopupWidgetContainer);
    values.Add("m_pCrewPopupWidgetContainer", m_pCrewPopupWidgetContainer);
    values.Add("m_pSelectCharUIWidgetContainer", m_pSelectCharUIWidgetContainer);
    values.Add("m_pHeroHelpPopupUIWidgetContainer", m_pHeroHelpPopupUIWidgetContainer);
    values.Add("m_pSelectCountryUIWidgetContainer", m_pSelectCountryUIWidgetContainer);
    values.Add("m_pNoticeInviteRootWidgetContainer", m_pNoticeInviteRootWidgetContainer);
    values.Add("m_pNoticeTeamRootWidgetComposite", m_pNoticeTeamRootWidgetComposite);
    values.Add("m_pNoticeTeamCancelWidgetComposite", m_pNoticeTeamCancelWidgetComposite);
}

} // namespace GUIData
} // namespace Cloud
