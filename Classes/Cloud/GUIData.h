// What the screens share about their widgets: billboard pools of the battle, HUD widgets that several
// systems touch, the lobby selections and widget groups, and the fixed layout of the battle controls.
#pragma once

#include "Cloud/ScreenNodes.h"

#include "pf/Math.h"

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace pf
{
class Billboard;
class ColorLayer;
class ImageNode;
class Label;
class LayerNode;
class SceneNode;
class ValueSlider;
class VectorLines3D;
class Widget;
} // namespace pf
class UIWeapon;
class UIBuff;
class ServerInspectPopupUI;
class WidgetComposite;
struct UserInfor;

namespace Cloud
{
class StoreValues;

namespace GUIData
{

using BillBoardPool = std::deque<pf::Billboard*>;

constexpr int kCartridgeTypeCount = 7;
constexpr int kHeroCount = 28;

// Battle resets.
void Init();
void InitEx();
// Forgets the stored nodes of the set: pointers nulled, pool, list and map entries removed.
void ForgetNodes(const NodeSet& nodes);

BillBoardPool* GetHurtWaterGunBillBoards();
BillBoardPool* GetHurtTormoBillBoards();
BillBoardPool* GetHurtLastBillBoards();
BillBoardPool* GetHurtMedicBillBoards();
BillBoardPool* GetHurtSkillBillBoards();
BillBoardPool* GetHurtShieldBillBoards();
BillBoardPool* GetHurtMyocatSkillBillBoards();
BillBoardPool* GetHurtIronSkillBillBoards();
BillBoardPool* GetHurtBladeSkillBillBoards();
// Cartridge type 0-6.
BillBoardPool* GetBulletBillBoards(unsigned char kind);
BillBoardPool* GetBulletMarkBillBoards(unsigned char kind);
// Team 0-1.
BillBoardPool* GetRespawnBillBoards(unsigned char team);
BillBoardPool* GetDeadMarkBillBoards(unsigned char team);
// Hero number minus 1 (0-27), team 0-1.
BillBoardPool* GetSkillBillBoards(unsigned char heroIndex, unsigned char team);

std::list<pf::Label*>* GetDamageLabels();
std::list<pf::Label*>* GetScoreActionLabels();

pf::ColorLayer* GetLoadingScreenLayer();
void SetLoadingScreenLayer(pf::ColorLayer* layer);
float GetDamageOffsetX();
void SetDamageOffsetX(float offset);
pf::ImageNode* GetCaptainXMarkIcon();
void SetCaptainXMarkIcon(pf::ImageNode* icon);
// The sprite of the first pair of that type, or null.
pf::ImageNode* GetAimZoomSprite(unsigned char type);
void SetAimZoomSprite(unsigned char type, pf::ImageNode* sprite);
void ClearAimZoomSprite();
pf::ImageNode* GetZoomSprite();
void SetZoomSprite(pf::ImageNode* sprite);
pf::ValueSlider* GetZoomSlider();
void SetZoomSlider(pf::ValueSlider* slider);
pf::ImageNode* GetCharacterHurtSprite();
void SetCharacterHurtSprite(pf::ImageNode* sprite);
UIWeapon* GetWeaponUI();
void SetWeaponUI(UIWeapon* ui);
UIBuff* GetBuffUI();
void SetBuffUI(UIBuff* ui);
pf::ImageNode* GetChattingXSprite();
void SetChattingXSprite(pf::ImageNode* sprite);
pf::ImageNode* GetDirectionBackgroundSprite();
void SetDirectionBackgroundSprite(pf::ImageNode* sprite);
pf::ImageNode* GetDirectionSprite();
void SetDirectionSprite(pf::ImageNode* sprite);
pf::LayerNode* GetMainChattingLayer();
void SetMainChattingLayer(pf::LayerNode* layer);
const pf::Float2& GetMainChatLayerPos();
void SetMainChatLayerPos(const pf::Float2& pos);
// Held-back kill-feed rows by key (killer sequence << 32 | victim slot).
std::map<std::uint64_t, pf::Widget*>* GetReservedGameStatusLayouts();
std::list<pf::SceneNode*>* GetHideUIToGameEnd();
// Replaces the kept list with a copy of the given one, in order.
void SetHideUIToGameEnd(const std::list<pf::SceneNode*>& list);
ServerInspectPopupUI* GetServerInspectorPopupUI();
void SetServerInspectorPopupUI(ServerInspectPopupUI* popup);
bool GetIsPossibleBattleRoyalInventory();
void SetIsPossibleBattleRoyalInventory(bool possible);
WidgetComposite* GetRootWidgetComposite();
void SetRootWidgetComposite(WidgetComposite* group);
WidgetComposite* GetMessageWidgetComposite();
void SetMessageWidgetComposite(WidgetComposite* group);
pf::LayerNode* GetTouchUILayer();
void SetTouchUILayer(pf::LayerNode* layer);
pf::VectorLines3D* GetCharacterBoundingBoxDrawNode();
void SetCharacterBoundingBoxDrawNode(pf::VectorLines3D* node);
unsigned char GetSelectedCharacterIndex();
void SetSelectedCharacterIndex(unsigned char hero);
unsigned char GetScrollCharacterIndex();
void SetScrollCharacterIndex(unsigned char hero);
unsigned char GetSelectedEquipIndex();
void SetSelectedEquipIndex(unsigned char index);
unsigned char GetSelectedChargeTabIndex();
void SetSelectedChargeTabIndex(unsigned char index);
unsigned char GetSelectedChargeIndex();
void SetSelectedChargeIndex(unsigned char index);
unsigned char GetSelectedMedal();
void SetSelectedMedal(unsigned char medal);
unsigned char GetBuyPopupIndex();
void SetBuyPopupIndex(unsigned char index);
int GetSelectedTab();
void SetSelectedTab(int tab);
bool GetIsSelectCharList();
void SetIsSelectCharList(bool select);
int GetLobbyUIButtonIndex();
void SetLobbyUIButtonIndex(int index);
int GetLobbyInventoryWidgetCompositeIndex();
void SetLobbyInventoryWidgetCompositeIndex(int index);

WidgetComposite* GetLobbyUIRootWidgetComposite();
void SetLobbyUIRootWidgetComposite(WidgetComposite* group);
WidgetComposite* GetLobbyUIButtonWidgetComposite();
void SetLobbyUIButtonWidgetComposite(WidgetComposite* group);
WidgetComposite* GetMessagePopupWidgetComposite();
void SetMessagePopupWidgetComposite(WidgetComposite* group);
WidgetComposite* GetDailyBonusPopupWidgetComposite();
void SetDailyBonusPopupWidgetComposite(WidgetComposite* group);
WidgetComposite* GetSettingPopupWidgetComposite();
void SetSettingPopupWidgetComposite(WidgetComposite* group);
WidgetComposite* GetCrewPopupWidgetComposite();
void SetCrewPopupWidgetComposite(WidgetComposite* group);
WidgetComposite* GetSelectCharacterUIWidgetComposite();
void SetSelectCharacterUIWidgetComposite(WidgetComposite* group);
WidgetComposite* GetHeroHelpPopupUIWidgetComposite();
void SetHeroHelpPopupUIWidgetComposite(WidgetComposite* group);
WidgetComposite* GetSelectCountryUIWidgetComposite();
void SetSelectCountryUIWidgetComposite(WidgetComposite* group);
WidgetComposite* GetNoticeInviteRootWidgetComposite();
void SetNoticeInviteRootWidgetComposite(WidgetComposite* group);
WidgetComposite* GetNoticeTeamRootWidgetComposite();
void SetNoticeTeamRootWidgetComposite(WidgetComposite* group);
WidgetComposite* GetNoticeTeamCancelWidgetComposite();
void SetNoticeTeamCancelWidgetComposite(WidgetComposite* group);
// Releases the message, crew-popup, lobby-root, notice-invite, notice-team and notice-team-cancel groups
// that are set; the pointers stay.
void ReleaseAllWidgetComposites();

// Damage type for display: 5 for a weapon of cartridge type 1 in the user's hand, else the type.
unsigned char GetDamageType(const UserInfor* user, unsigned char type);

// Fixed layout of the battle controls in design coordinates of the 960 x 540 screen: offsets from
// the screen edge that each control hugs.
pf::Float2 GetThrowKeyPos();
pf::Float2 GetThrowKeyChangePos();
pf::Float2 GetShootKeyPos();
pf::Float2 GetJumpKeyPos();
pf::Float2 GetZoomKeyPos();
pf::Float2 GetSkillKeyPos();
pf::Extent2 GetHPBarSize();
pf::Float2 GetHPGageKeyPos();
pf::Float2 GetSingleRankingUIPos();
pf::Extent2 GetSingleRankingUISize();
pf::Extent2 GetMiniMapSpriteSize();
pf::Float2 GetMiniMapGapPos();
pf::Extent2 GetBuffSlotSize();
pf::Extent2 GetMainChatLayerSize();
pf::Extent2 GetChatOpenBtnSize();
pf::Extent2 GetUserListOpenBtnSize();
pf::Extent2 GetCharChangeOpenBtnSize();
pf::Extent2 GetMainChatLayerSubBtnSize();
pf::Extent2 GetChatViewSize();
pf::Float2 GetChatViewPos();
pf::Extent2 GetGameItemListSize();
pf::Float2 GetGameItemListGapPos();
pf::Extent2 GetGameListWeaponCellSize();
pf::Extent2 GetGameListSubWeaponCellSize();
pf::Float2 GetGameNormalKillLogPos();
pf::Float2 GetGameNormalKillLogGapPos();
pf::Float2 GetMoveKeyPos();
int GetNormalKillLogHeight();
int GetBattleRoyalKillLogHeight();
int GetGameKillLogWidth();
int GetGameKillLogListHeight();

// Centres measured from the top of the visible screen, as of the call.
pf::Float2 GetSingleRankingCenterPos();
pf::Float2 GetMiniMapCenterPos();
pf::Float2 GetChatViewCenterPos();
pf::Float2 GetGameItemListCenterPos();

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace GUIData
} // namespace Cloud
