// The kill feed, its held-back rows and the killer panel.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>
#include <string>

namespace
{

constexpr const char* kAtlasUi = "ui_a8.pvr.ccz";
constexpr const char* kAtlasHeroIcons = "basic7_a4.pvr.ccz";
constexpr const char* kAtlasProfile = "basic1_a4.pvr.ccz";
constexpr const char* kAtlasMedal = "basic6_a4.pvr.ccz";
constexpr const char* kAtlasMainWeapons = "basic3_a4.pvr.ccz";
constexpr const char* kAtlasSubWeapons = "basic21_a4.pvr.ccz";
constexpr const char* kAtlasThrowWeapons = "basic22_a4.pvr.ccz";
constexpr const char* kPanelFrame = "button_robby_w.pvr.ccz";
constexpr const char* kNumberFont = "fonts/ArchivoBlack-Regular.ttf";

constexpr int kZKillFeed = 200;
constexpr int kZKillerPanel = 500;
constexpr int kFeedRows = 7;
constexpr int kFeedRowsBattleRoyal = 5;
constexpr float kFeedHideSeconds = 20.0f;
constexpr float kFeedScrollSeconds = 0.5f;
constexpr float kRowHeight = 24.0f;
constexpr float kFeedNameSize = 12.0f;
// Rows the feed keeps for its next kills; it drops one a kill once full.
constexpr std::size_t kSpareFeedRows = 4;

constexpr unsigned char kStagePrivate = 1;
constexpr unsigned char kDamageHeadShot = 2;
constexpr unsigned char kDamageHeadShot2 = 4;
// This value also lies within the hero-skill range tested by IsHeroSkillDamage, so such a kill
// shows a hero icon and counts towards a multi-kill.
constexpr unsigned char kDamageMultiKill = 24;
constexpr float kMultiKillSeconds = 5.0f;
constexpr unsigned char kMedalLimit = GameScene::kMedalCount;

// Killer-panel children.
constexpr int kTagPanel = 0;
constexpr int kTagPanelGrade = 1;
constexpr int kTagPanelFlag = 2;
// The weapon type is added to this tag to find its picture, so the three tags must stay
// consecutive.
constexpr int kTagPanelWeapon0 = 3; // 3, 4, 5 by weapon type
constexpr int kTagPanelRatio = 6;
constexpr int kTagPanelMedal = 7;
constexpr int kTagPanelClanMark = 8;
constexpr int kTagPanelNickname = 9;
constexpr int kTagPanelClanName = 10;
constexpr int kTagPanelHeroSkill = 11;

bool IsHeadShot(unsigned char type)
{
    return type == kDamageHeadShot || type == kDamageHeadShot2;
}

bool IsHeroSkillDamage(unsigned char type)
{
    return type >= 11 && type <= 30;
}

pf::Rgba8 Team(unsigned char colourTeam)
{
    // Any nonzero team counts as team 1.
    return GameScene::GetTeamColor(colourTeam == 0 ? 0 : 1);
}

// A name in its colour team's colour, outlined in the other team's.
void PaintName(pf::Label* label, unsigned char colourTeam)
{
    const unsigned char team = colourTeam == 0 ? 0 : 1;
    label->setTextColor(Team(team));
    label->enableOutline(Team(static_cast<unsigned char>(1 - team)), 3);
}

pf::ImageNode* Picture(const char* file, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    // A picture that can't be loaded becomes an empty image node, so callers can position and add
    // the result without a null test.
    return image ? image : pf::ImageNode::create();
}

// The 80 x 80 cell of a hero's icon in the hero-icon atlas.
pf::Rect2 HeroIconRect(unsigned char hero)
{
    // The atlas has six icons to a row, with rows 81 apart. Hero 8 has index 7, which gives column
    // 1, row 1 and the corner (80, 81); hero 0 shares the first cell with hero 1.
    const int index = hero > 0 ? hero - 1 : 0;
    return pf::Rect2(static_cast<float>(index % 6) * 80.0f, static_cast<float>(index / 6) * 81.0f, 80.0f,
                     80.0f);
}

// The item table's weapon type for a kill's weapon type: throwables are items of type 5.
unsigned char ItemTypeOfWeaponType(unsigned char weaponType)
{
    return weaponType == 2 ? 5 : weaponType;
}

float ShownWidth(const pf::SceneNode* node)
{
    // The content size ignores the node's own scale, so the width it takes up in the row has to be
    // multiplied out.
    return node->getContentSize().width * node->getScaleX();
}

// Places the node's middle-right at x on the row's middle line.
void PlaceMiddleRight(pf::SceneNode* node, float x)
{
    node->setAnchorPoint(pf::Float2(1.0f, 0.5f));
    node->setPosition(pf::Float2(x, kRowHeight / 2));
}

// The feed's atlases as texts made once, so that a kill makes none.
const std::string& FeedAtlas(const char* file)
{
    // The strings live as long as the program, so returning references is sound. An atlas used by
    // KillIcon must be listed here, or its icon comes out as an empty picture.
    static const std::string ui = kAtlasUi, heroes = kAtlasHeroIcons, main = kAtlasMainWeapons,
                             sub = kAtlasSubWeapons, none;
    for (const std::string* name : {&ui, &heroes, &main, &sub})
        if (file != nullptr && *name == file)
            return *name;
    return none;
}

// The kill icon of a row: atlas (none for an empty picture), rectangle and scale by damage type.
struct KillIconPick
{
    const char* file = nullptr;
    pf::Rect2 rect;
    float scale = 0.5f;
};

KillIconPick KillIcon(const UserInfor* killer, const UserInfor& victim, unsigned char type)
{
    // The order of the tests matters: special damage types are settled first, and what is left is
    // looked up by the weapon recorded in the victim's kill cause.
    const bool victimTeam1 = victim.btStartTeam != 0;
    if (type == 7)
        return {kAtlasUi, victimTeam1 ? pf::Rect2(445.0f, 400.0f, 45.0f, 45.0f)
                                      : pf::Rect2(490.0f, 400.0f, 45.0f, 45.0f)};
    if (type == 6)
    {
        const bool killerTeam1 = killer != nullptr && killer->btStartTeam != 0;
        return {kAtlasUi, killerTeam1 ? pf::Rect2(325.0f, 143.0f, 37.0f, 50.0f)
                                      : pf::Rect2(362.0f, 143.0f, 37.0f, 50.0f)};
    }
    if (IsHeroSkillDamage(type))
        return {kAtlasHeroIcons, HeroIconRect(UtilChar::GetCharTypeByDamageType(type)),
                type == 11 || type == 13 ? 0.4f : 0.5f};
    if (type == 102)
        return {kAtlasUi, pf::Rect2(885.0f, 860.0f, 40.0f, 45.0f)};
    if (type == 103)
        return {kAtlasUi, pf::Rect2(925.0f, 860.0f, 40.0f, 45.0f)};
    if (type == 100 || type == 101)
        return {kAtlasUi, pf::Rect2(150.0f, 0.0f, 35.0f, 60.0f)};
    const unsigned char weaponType = victim.btKillCause[1];
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(victim.btKillCause[2], weaponType);
    // An unknown weapon yields no atlas. The row then gets an empty picture and is still built.
    if (item == nullptr)
        return {};
    return {weaponType == 1 || weaponType == 2 ? kAtlasSubWeapons : kAtlasMainWeapons,
            UtilItem::GetItemSpriteRect(*item)};
}

// Restarts the action a HUD node keeps as its user data.
void Replay(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    // Stops everything on the node, not just the kept action, so a second kill in quick succession
    // restarts the effect from its beginning.
    node->stopAllActions();
    if (auto* action = static_cast<pf::Action*>(node->getUserData()))
        node->runAction(action);
}

} // namespace

// ---- The feed ----

std::uint64_t GameScene::MakeGameStatusKey(unsigned int killerSeq, unsigned char slot)
{
    // The killer fills the upper 32 bits and the victim's slot the lower ones: killer 5 and slot 3
    // give 5 * 4294967296 + 3 = 21474836483. The cast must come before the shift, as a 32-bit
    // value can't be shifted by 32.
    return (static_cast<std::uint64_t>(killerSeq) << 32) | slot;
}

pf::ListView* GameScene::GetOrCreateKillFeedList()
{
    // The tag finds the list made by an earlier call, so the size, place and mode chosen below are
    // those of the moment when the feed was first needed.
    if (auto* list = dynamic_cast<pf::ListView*>(getChildByTag(kTagKillFeedList)))
        return list;
    const bool battleRoyal = UtilModeCommon::IsBattleRoyal();
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setTouchEnabled(false);
    list->setScrollBarOpacity(0);
    list->setItemsMargin(2.0f);
    list->setAnchorPoint(pf::Float2(1.0f, 1.0f));
    const float height = static_cast<float>(battleRoyal ? Cloud::GUIData::GetBattleRoyalKillLogHeight()
                                                        : Cloud::GUIData::GetNormalKillLogHeight());
    list->setContentSize(pf::Extent2(static_cast<float>(Cloud::GUIData::GetGameKillLogWidth()), height));
    const stKeyUserSetting& place = Common::GetMyClientData()->stNormalKillLog;
    const pf::Float2 gap = Cloud::GUIData::GetGameNormalKillLogGapPos();
    const float s = place.fScale;
    // The shift for battle royale is scaled with the rest: a gap of 300, scale 0.8 and offset 10
    // give a y of 250 normally and 210 there.
    const float gapY = battleRoyal ? gap.y - 50.0f : gap.y;
    list->setPosition(pf::Float2(gap.x * s + place.fX, gapY * s + place.fY));
    list->setScale(s);
    addChild(list, kZKillFeed, kTagKillFeedList);
    return list;
}

pf::Ref<pf::Widget> GameScene::TakeFeedRow()
{
    if (m_spareFeedRows.empty())
        return pf::Ref<pf::Widget>(pf::Panel::create());
    pf::Ref<pf::Widget> row = std::move(m_spareFeedRows.back());
    m_spareFeedRows.pop_back();
    // A reused row has lost its children already; its user data is cleared here and its size is
    // set again by the caller.
    row->setUserData(nullptr);
    return row;
}

pf::Ref<pf::Label> GameScene::TakeFeedName(const std::string& text)
{
    if (m_spareFeedNames.empty())
        return pf::Ref<pf::Label>(
            UtilGUI::CreateHighQualitySystemFont(text, kFeedNameSize, true, pf::Extent2(0.0f, 0.0f),
                                                 pf::TextHAlignment::Right, pf::TextVAlignment::Center));
    // Every name of the feed is made alike; only its text, colours and place differ.
    pf::Ref<pf::Label> label = std::move(m_spareFeedNames.back());
    // The label was moved out first, so removing the emptied entry doesn't free it.
    m_spareFeedNames.pop_back();
    label->setUserData(nullptr);
    label->setString(text);
    return label;
}

pf::Ref<pf::ImageNode> GameScene::TakeFeedPicture(const std::string& file, const pf::Rect2& rect)
{
    if (m_spareFeedPictures.empty())
    {
        pf::ImageNode* image = file.empty() ? nullptr : pf::ImageNode::create(file, rect);
        return pf::Ref<pf::ImageNode>(image ? image : pf::ImageNode::create());
    }
    pf::Ref<pf::ImageNode> image = std::move(m_spareFeedPictures.back());
    m_spareFeedPictures.pop_back();
    image->setUserData(nullptr);
    // As a new picture of the file and rectangle would stand.
    pf::Texture* texture = file.empty() ? nullptr : pf::TextureStore::Get().addImage(file);
    // The texture is replaced even when there is none, since a reused picture would otherwise keep
    // showing its previous kill.
    image->setTexture(texture);
    if (texture != nullptr)
        image->setTextureRect(rect);
    return image;
}

void GameScene::KeepDroppedFeedRow(pf::Ref<pf::Widget> row)
{
    // A row someone still holds (a test, a held-back list) is left to them.
    if (!row || row->referenceCount() != 1 || row->getParent() != nullptr ||
        m_spareFeedRows.size() >= kSpareFeedRows || m_spareFeedNames.size() >= 2 * kSpareFeedRows ||
        m_spareFeedPictures.size() >= 2 * kSpareFeedRows)
        return;
    // All children are checked before one is moved, so a row that is refused keeps its contents
    // whole. Children held elsewhere, or of another kind than names and pictures, make the row
    // unfit for reuse.
    for (pf::SceneNode* child : row->getChildren())
    {
        if (child->referenceCount() != 1)
            return;
        if (dynamic_cast<pf::Label*>(child) == nullptr && dynamic_cast<pf::ImageNode*>(child) == nullptr)
            return;
    }
    while (!row->getChildren().empty())
    {
        pf::SceneNode* child = row->getChildren().back();
        // The spare list takes its own reference before the child is removed; without it the
        // removal would free the node.
        if (auto* label = dynamic_cast<pf::Label*>(child))
            m_spareFeedNames.emplace_back(label);
        else
            m_spareFeedPictures.emplace_back(static_cast<pf::ImageNode*>(child));
        row->removeChild(child, true);
    }
    m_spareFeedRows.push_back(std::move(row));
}

pf::Widget* GameScene::CreateGameStatusLayout(UserInfor* killer, UserInfor* victim, unsigned char damageType)
{
    // No row is made in the tutorial, and the effects and sounds below are skipped with it.
    if (victim == nullptr || Cloud::GameData::GetIsTutorial())
        return nullptr;
    pf::ListView* list = GetOrCreateKillFeedList();

    // 1. The row and the victim's name at its right end.
    pf::Ref<pf::Widget> row = TakeFeedRow();
    const float width = list->getContentSize().width - 10.0f;
    row->setContentSize(pf::Extent2(width, kRowHeight));
    pf::Ref<pf::Label> victimName = TakeFeedName(victim->szNickname);
    victimName->setName("NickNameLabel");
    PaintName(victimName.get(), victim->btStartTeam);
    PlaceMiddleRight(victimName.get(), width);
    row->addChild(victimName.get());
    // The row is filled from right to left, with this as the free edge. In a row 200 wide, a name
    // 60 wide leaves 140; a 45-wide icon at half scale sits with its right edge at 138 and leaves
    // 115.5, so the killer's name ends at 110.5.
    float left = width - ShownWidth(victimName.get());

    const bool mine = killer != nullptr && killer == UserInfoManager::MyClient;
    // Selects by the victim's team, both for the mark's picture and for the banners of the local
    // killer.
    const unsigned char c = victim->btStartTeam == 0 ? 0 : 1;

    // 2. Head shots: the local killer's effects and sound, then the head-shot mark.
    if (IsHeadShot(damageType))
    {
        // Effects and sounds play while the row is being built, so a row that is then held back
        // for an ice-locked victim has already produced them.
        if (mine)
        {
            Replay(getChildByTag(kTagKillBannerFirst + c));
            Replay(getChildByTag(kTagKillBannerFirst + 2 + c));
            GameSoundMgr::s_inst.Play2D("headshot.ogg", 1.0f);
        }
        pf::Ref<pf::ImageNode> mark =
            TakeFeedPicture(FeedAtlas(kAtlasUi), c == 1 ? pf::Rect2(355.0f, 205.0f, 45.0f, 35.0f)
                                                        : pf::Rect2(445.0f, 445.0f, 45.0f, 35.0f));
        mark->setName("HeadShotIcon");
        mark->setScale(0.7f);
        PlaceMiddleRight(mark.get(), left);
        row->addChild(mark.get());
        left -= ShownWidth(mark.get());
    }
    else if (mine)
        GameSoundMgr::s_inst.Play2D("niceshot.ogg", 1.0f);

    // 3. The local killer's banner and multi-kills.
    if (mine)
    {
        if (pf::SceneNode* banner = getChildByTag(kTagKillNoticeFirst + c))
        {
            Replay(banner);
            if (auto* name = dynamic_cast<pf::Label*>(banner->getChildByTag(0)))
            {
                name->setString(victim->szNickname);
                Replay(name);
            }
        }
        // Other damage types neither lengthen nor reset the run.
        if (damageType == kDamageMultiKill)
            CountMultiKill(*killer, c);
    }

    // 4. The kill icon and the killer's name.
    const KillIconPick pick = KillIcon(killer, *victim, damageType);
    pf::Ref<pf::ImageNode> icon = TakeFeedPicture(FeedAtlas(pick.file), pick.rect);
    icon->setScale(pick.scale);
    icon->setName("KillIcon");
    PlaceMiddleRight(icon.get(), left - 2.0f);
    row->addChild(icon.get());
    left -= 2.0f + ShownWidth(icon.get());
    // A kill without a killer still gets a row, with just the icon and the victim's name.
    if (killer != nullptr)
    {
        pf::Ref<pf::Label> killerName = TakeFeedName(killer->szNickname);
        killerName->setName("KillerNameLabel");
        PaintName(killerName.get(), killer->btStartTeam);
        PlaceMiddleRight(killerName.get(), left - 5.0f);
        row->addChild(killerName.get());
    }
    // Handed back as create() hands a node: held by this frame's pool until someone keeps it.
    row->retain();
    row->autorelease();
    return row.get();
}

void GameScene::CountMultiKill(UserInfor& killer, unsigned char colourTeam)
{
    const float now = Cloud::GameData::GetGameTime();
    // The time is measured from the previous counted kill, not from the first. Kills at 10, 13 and
    // 17 seconds count 1, 2 and 3; one at 22 is a full 5 seconds after the last and starts again
    // at 1.
    const bool inRun = killer.uMultiKillCount > 0 && now - killer.fMultiKillTime < kMultiKillSeconds;
    killer.uMultiKillCount = inRun ? killer.uMultiKillCount + 1 : 1;
    killer.fMultiKillTime = now;
    static constexpr const char* kTexts[] = {"DOUBLE KILL", "TRIPLE KILL", "QUADRUPLE KILL",
                                             "FANTASTIC KILL"};
    const unsigned int count = killer.uMultiKillCount;
    // A single kill has no text, and from the sixth on the run keeps counting without a banner.
    if (count < 2 || count > 5)
        return;
    if (pf::SceneNode* banner = getChildByTag(kTagKillNoticeFirst + colourTeam))
        for (int part = 2; part <= static_cast<int>(count); ++part)
            Replay(banner->getChildByTag(part));
    if (auto* label = dynamic_cast<pf::Label*>(getChildByTag(kTagDoubleKill)))
    {
        // The texts begin at a count of 2, so a count of 5 reads the last of the four.
        label->setString(kTexts[count - 2]);
        Replay(label);
    }
}

void GameScene::AddGameStatus(pf::Widget* row)
{
    if (row == nullptr)
        return;
    pf::ListView* list = GetOrCreateKillFeedList();
    list->pushBackCustomItem(row);
    const std::size_t cap = UtilModeCommon::IsBattleRoyal() ? kFeedRowsBattleRoyal : kFeedRows;
    // A call adds one row and removes at most one, which is enough to hold the list at its limit.
    if (list->getItemCount() > cap)
    {
        // This reference keeps the row alive through its removal from the list, so that
        // KeepDroppedFeedRow can take it apart for reuse.
        pf::Ref<pf::Widget> dropped(dynamic_cast<pf::Widget*>(list->getItem(0)));
        list->removeItem(0);
        KeepDroppedFeedRow(std::move(dropped));
    }
    list->setVisible(true);
    // Cancels the hide countdown of the previous row; otherwise it could hide the new one early.
    // It comes before the scroll and the new countdown so that it doesn't stop them.
    list->stopAllActions();
    // The layout is brought up to date first, so the scroll goes to a bottom that includes the new
    // row.
    list->doLayout();
    list->scrollToBottom(kFeedScrollSeconds, true);
    list->runAction(pf::Sequence::create({pf::Delay::create(kFeedHideSeconds), pf::Hide::create()}));
}

void GameScene::ReserveGameStatus(pf::Widget* row, UserInfor* killer, UserInfor* victim)
{
    // Without both users there is no key. The row is then left to the frame's pool, which frees
    // it.
    if (row == nullptr || killer == nullptr || victim == nullptr)
        return;
    std::map<std::uint64_t, pf::Widget*>* rows = Cloud::GUIData::GetReservedGameStatusLayouts();
    if (rows == nullptr)
        return;
    const std::uint64_t key = MakeGameStatusKey(killer->uUserSeq, victim->btOrder);
    const auto it = rows->find(key);
    if (it != rows->end())
    {
        // A row already released into the feed stays; the newer one is dropped.
        if (it->second != nullptr && it->second->getParent() != nullptr)
            return;
        // Each map entry owns one reference, which has to be given back before the entry is
        // dropped.
        if (it->second != nullptr)
            it->second->release();
        rows->erase(it);
    }
    // The map stores a bare pointer, so this reference is what carries the row past the end of the
    // frame. GameStatusMessageFromReserved gives it back.
    row->retain();
    (*rows)[key] = row;
}

pf::Widget* GameScene::GetReservedGameStatus(unsigned int killerSeq, unsigned char slot)
{
    std::map<std::uint64_t, pf::Widget*>* rows = Cloud::GUIData::GetReservedGameStatusLayouts();
    if (rows == nullptr)
        return nullptr;
    const auto it = rows->find(MakeGameStatusKey(killerSeq, slot));
    // The pointer is borrowed: the map keeps both the entry and its reference.
    return it != rows->end() ? it->second : nullptr;
}

void GameScene::GameStatusMessageFromReserved(unsigned int killerSeq, unsigned char slot)
{
    if (killerSeq == 0)
        return;
    std::map<std::uint64_t, pf::Widget*>* rows = Cloud::GUIData::GetReservedGameStatusLayouts();
    if (rows == nullptr)
        return;
    const auto it = rows->find(MakeGameStatusKey(killerSeq, slot));
    if (it == rows->end())
        return;
    pf::Widget* row = it->second;
    // Erased before the row enters the feed, so one reserved row can't be shown twice.
    rows->erase(it);
    if (row == nullptr)
        return;
    AddGameStatus(row);
    // Drops the map's reference once the list holds its own; releasing earlier could free the row
    // before it is added.
    row->release();
}

void GameScene::GameStatusMessage(UserInfor* killer, UserInfor* victim, unsigned char damageType)
{
    if (victim == nullptr)
        return;
    pf::Widget* row = CreateGameStatusLayout(killer, victim, damageType);
    if (row == nullptr)
        return;
    // An ice-locked victim's row waits until ProcessReservedKillDeathByDeadUser settles the death.
    // Without a killer there is nothing to file it under, so it is not shown.
    if (victim->bIceLocked)
        ReserveGameStatus(row, killer, victim);
    else
        AddGameStatus(row);
}

void GameScene::ProcessReservedKillDeathByDeadUser(UserInfor* user)
{
    // The lock marks a death that is not counted yet. It is cleared below before the counting, so
    // a second call for the same death changes nothing.
    if (user == nullptr || !user->bIceLocked)
        return;
    MyClientData& account = *Common::GetMyClientData();
    // Characters are numbered from 1 to 28 and records from index 0, so this range test guards
    // both record accesses below. Private stages leave the hero records alone.
    const bool recordHero = Cloud::MapData::GetStageType() != kStagePrivate && account.btCurrentChar >= 1 &&
                            account.btCurrentChar <= 28;
    user->bIceLocked = false;
    ++user->uDeath;
    ++user->uDeath2;
    UtilChar::UpdateKDA(*user);
    if (user == UserInfoManager::MyClient && recordHero)
        ++account.stRecord[account.btCurrentChar - 1].uStatistic[1];
    // The killer may no longer be found. The victim's death is counted all the same, and the row
    // is still released by the stored sequence number.
    if (UserInfor* killer = FindUser(user->uKiller))
    {
        ++killer->uKill;
        ++killer->uKill2;
        UtilChar::UpdateKDA(*killer);
        if (killer == UserInfoManager::MyClient && recordHero)
            ++account.stRecord[account.btCurrentChar - 1].uStatistic[0];
    }
    if (user->uKiller != 0)
        GameStatusMessageFromReserved(user->uKiller, user->btOrder);
}

// ---- The killer panel ----

pf::SceneNode* GameScene::CreateKillMeUserUI()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    pf::ColorLayer* layer = pf::ColorLayer::create(pf::Rgba8(50, 50, 50, 100), visible.width, visible.height);
    layer->setPosition(origin);

    pf::NineSliceImage* panel = pf::NineSliceImage::create(kPanelFrame);
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setContentSize(pf::Extent2(712.0f, 110.0f));
    // The layer already sits at the visible origin, so the panel is placed relative to it: a
    // little right of the centre and 154 below the top.
    panel->setPosition(pf::Float2(visible.width / 2 + 10.0f, visible.height - 154.0f));
    layer->addChild(panel, 0, kTagPanel);

    // Six boxes along the middle line, each after the previous one.
    struct Box
    {
        float x, width, height;
    };
    const float y = 55.0f;
    Box boxes[6] = {{43.0f, 64.0f, 40.0f}, {0, 59.0f, 74.0f}, {0, 220.0f, 50.0f},
                    {0, 80.0f, 74.0f},     {0, 88.0f, 88.0f}, {0, 120.0f, 88.0f}};
    const float gaps[6] = {0.0f, 4.0f, 38.0f, 5.0f, 5.0f, 5.0f};
    // Centres are spaced by two half widths and a gap: the second box is at 43 + 32 + 29.5 + 4 =
    // 108.5 and the third at 286. The last comes to 639 and ends at 699, inside the panel's 712.
    for (int i = 1; i < 6; ++i)
        boxes[i].x = boxes[i - 1].x + boxes[i - 1].width / 2 + boxes[i].width / 2 + gaps[i];
    const Box &a = boxes[0], &b = boxes[1], &c = boxes[2], &d = boxes[3], &e = boxes[4], &f = boxes[5];

    pf::ImageNode* flag = Picture(kAtlasProfile, pf::Rect2(0.0f, 0.0f, 51.0f, 30.0f));
    flag->setPosition(pf::Float2(a.x, y));
    panel->addChild(flag, 1, kTagPanelFlag);

    pf::ImageNode* grade = Picture(kAtlasProfile, pf::Rect2(0.0f, 310.0f, 55.0f, 70.0f));
    grade->setPosition(pf::Float2(b.x, y));
    grade->setScale(0.8f);
    panel->addChild(grade, 1, kTagPanelGrade);

    const pf::Rgba8 second = GetTeamColor(1);
    pf::Label* nickname = pf::Label::createWithSystemFont("Name", pf::Label::kDefaultSystemFont, 18.0f);
    nickname->setTextColor(second);
    nickname->setPosition(pf::Float2(c.x, y + 6.0f));
    panel->addChild(nickname, 1, kTagPanelNickname);

    pf::Label* clanName = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 15.0f);
    clanName->enableBold();
    clanName->setTextColor(second);
    clanName->setPosition(pf::Float2(nickname->getPosition().x, y - 13.0f));
    panel->addChild(clanName, 1, kTagPanelClanName);

    pf::ImageNode* mark = Picture(kAtlasProfile, pf::Rect2(0.0f, 310.0f, 55.0f, 70.0f));
    // Lines up the mark's left edge 9 inside the right edge of the grade's box. With the 55-wide
    // rectangle, the centre is 108.5 + 29.5 + 27.5 - 9 = 156.5.
    mark->setPosition(pf::Float2(b.x + b.width / 2 + mark->getContentSize().width / 2 - 9.0f, y - 3.0f));
    panel->addChild(mark, 1, kTagPanelClanMark);

    pf::ImageNode* ratioPicture = Picture(kAtlasUi, pf::Rect2(480.0f, 995.0f, 90.0f, 29.0f));
    ratioPicture->setScale(0.8f);
    ratioPicture->setPosition(pf::Float2(d.x, y + 13.0f));
    // Added without a tag because ShowKillMeUserInfo doesn't need to find it again; the medal
    // frame below is treated the same way.
    panel->addChild(ratioPicture, 1);

    pf::Label* ratio = pf::Label::createWithTTF("0.00", kNumberFont, 16.0f);
    // Falls back to the system font when the font file gives no label, so the calls below have a
    // node to work on.
    if (ratio == nullptr)
        ratio = pf::Label::createWithSystemFont("0.00", pf::Label::kDefaultSystemFont, 16.0f);
    ratio->setPosition(pf::Float2(d.x, y - 15.0f));
    ratio->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    ratio->setTextColor(second);
    ratio->enableOutline(pf::Rgba8::WHITE, 1);
    panel->addChild(ratio, 1, kTagPanelRatio);

    pf::ImageNode* medalFrame = Picture(kAtlasUi, pf::Rect2(231.0f, 0.0f, 44.0f, 70.0f));
    medalFrame->setPosition(pf::Float2(e.x, y));
    panel->addChild(medalFrame, 1);

    pf::ImageNode* medal = Picture(kAtlasMedal, pf::Rect2(0.0f, 0.0f, 80.0f, 80.0f));
    medal->setPosition(pf::Float2(e.x, y));
    pf::Label* medalLabel = pf::Label::createWithTTF("", kNumberFont, 24.0f);
    if (medalLabel == nullptr)
        medalLabel = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 24.0f);
    medalLabel->setPosition(pf::Float2(3.0f, medal->getContentSize().height + 3.0f));
    medalLabel->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    medalLabel->setTextColor(second);
    medalLabel->enableOutline(GetTeamColor(0), 2);
    // A child of the medal, so it hides with it. ShowKillMeUserInfo finds it by tag 0.
    medal->addChild(medalLabel, 0, 0);
    panel->addChild(medal, 2, kTagPanelMedal);

    const pf::Rect2 firstIcon = LayoutConstants::kIconTable[0][0];
    const std::pair<int, const char*> icons[] = {{kTagPanelHeroSkill, kAtlasHeroIcons},
                                                 {kTagPanelWeapon0, kAtlasMainWeapons},
                                                 {kTagPanelWeapon0 + 1, kAtlasSubWeapons},
                                                 {kTagPanelWeapon0 + 2, kAtlasThrowWeapons}};
    // The four pictures share one place, so at most one of them may be visible at a time;
    // ShowKillMeUserInfo sees to that.
    for (const auto& icon : icons)
    {
        pf::ImageNode* image = Picture(icon.second, firstIcon);
        image->setPosition(pf::Float2(f.x, y));
        panel->addChild(image, 1, icon.first);
    }

    addChild(layer, kZKillerPanel, kTagKillerPanel);
    return layer;
}

pf::SceneNode* GameScene::ShowKillMeUserInfo(UserInfor* killer)
{
    // The panel is built on first use and then kept. Each part below must therefore be set or
    // hidden again, or it would still show the previous killer.
    pf::SceneNode* layer = getChildByTag(kTagKillerPanel);
    if (layer == nullptr)
        layer = CreateKillMeUserUI();
    layer->setVisible(true);
    pf::SceneNode* panel = layer->getChildByTag(kTagPanel);
    if (panel == nullptr)
        return layer;
    // Without a killer the dimming layer stays up and just the panel is hidden.
    if (killer == nullptr)
    {
        panel->setVisible(false);
        return layer;
    }
    panel->setVisible(true);
    auto child = [panel](int tag) { return panel->getChildByTag(tag); };
    auto show = [](pf::SceneNode* node, bool shown)
    {
        if (node != nullptr)
            node->setVisible(shown);
    };

    if (auto* grade = dynamic_cast<pf::ImageNode*>(child(kTagPanelGrade)))
        grade->setTextureRect(UtilGUI::GetNormalGradeRect(killer->btGrade));
    if (auto* nickname = dynamic_cast<pf::Label*>(child(kTagPanelNickname)))
        nickname->setString(killer->szNickname);

    auto* clanName = dynamic_cast<pf::Label*>(child(kTagPanelClanName));
    if (killer->uGuildNo != 0)
    {
        pf::ImageNode* mark = dynamic_cast<pf::ImageNode*>(child(kTagPanelClanMark));
        GuildMgr* clans = GuildMgr::getInstance();
        if (mark == nullptr && clans != nullptr)
        {
            clans->setGuildMarkSprite(killer->uGuildNo, killer->btGuildMarkVersion, mark);
            if (mark != nullptr)
                panel->addChild(mark, 1, kTagPanelClanMark);
        }
        if (mark != nullptr)
        {
            // A mark image already loaded for the killer is used directly; otherwise the guild
            // manager is asked to set the sprite by guild number and mark version.
            if (killer->pGuildMark)
            {
                mark->setTexture(killer->pGuildMark.get());
                mark->setTextureRect(pf::Rect2(0.0f, 0.0f, 32.0f, 32.0f));
            }
            else if (clans != nullptr)
                clans->setGuildMarkSprite(killer->uGuildNo, killer->btGuildMarkVersion, mark);
            mark->setTag(kTagPanelClanMark);
            mark->setVisible(true);
        }
        if (clanName != nullptr)
        {
            char text[48];
            // The size limit cuts a long name short instead of writing past the buffer.
            std::snprintf(text, sizeof text, "[%s]", killer->szGuildName);
            clanName->setString(text);
            clanName->setVisible(true);
        }
    }
    else
    {
        show(clanName, false);
        show(child(kTagPanelClanMark), false);
    }

    if (auto* ratio = dynamic_cast<pf::Label*>(child(kTagPanelRatio)))
    {
        char text[32];
        // Two decimals are shown, so 1.5 reads 1.50.
        std::snprintf(text, sizeof text, "%.02f", static_cast<double>(killer->fKillRatio));
        ratio->setString(text);
    }

    if (auto* flag = dynamic_cast<pf::ImageNode*>(child(kTagPanelFlag)))
    {
        // Country 0 means there is no flag; the old rectangle may stay because the picture is
        // hidden.
        if (killer->btCountry != 0)
            flag->setTextureRect(UtilGUI::GetFlagRect(killer->btCountry));
        flag->setVisible(killer->btCountry != 0);
    }

    // All four are hidden first, then at most one is shown again according to how the local player
    // died.
    for (int tag : {kTagPanelWeapon0, kTagPanelWeapon0 + 1, kTagPanelWeapon0 + 2, kTagPanelHeroSkill})
        show(child(tag), false);
    if (const UserInfor* me = UserInfoManager::MyClient)
    {
        // The cause is read from the local player, who is the victim here: damage type, weapon
        // type and item number, in that order.
        const unsigned char damageType = me->btKillCause[0];
        const unsigned char weaponType = me->btKillCause[1];
        if (IsHeroSkillDamage(damageType))
        {
            if (auto* image = dynamic_cast<pf::ImageNode*>(child(kTagPanelHeroSkill)))
            {
                // Uses the killer's current hero, whereas the feed's icon takes the hero from the
                // damage type.
                image->setTextureRect(HeroIconRect(killer->btChar));
                image->setVisible(true);
            }
        }
        else if (weaponType <= 2)
        {
            if (auto* image = dynamic_cast<pf::ImageNode*>(child(kTagPanelWeapon0 + weaponType)))
            {
                // The kill's weapon type has to be translated for the table: a throwable is type 2
                // in the kill cause and type 5 among the items.
                const StItemData* item = ReferenceManager::Item.GetItemByNumType(
                    me->btKillCause[2], ItemTypeOfWeaponType(weaponType));
                if (item != nullptr)
                {
                    image->setTextureRect(UtilItem::GetItemSpriteRect(*item));
                    image->setVisible(true);
                }
                else
                    image->setTextureRect(LayoutConstants::kIconTable[weaponType][0]);
            }
        }
    }

    // A medal id past the medal table is not shown.
    auto* medal = dynamic_cast<pf::ImageNode*>(child(kTagPanelMedal));
    if (medal != nullptr)
    {
        // Medals are numbered from 1, with 0 for none, so medal 1 uses table entry 0. Zero is
        // tested first and the subtraction is done in int, so no wrapped index gets through.
        const bool shown = killer->btMedal != 0 && killer->btMedal - 1 < kMedalLimit;
        if (shown)
        {
            const auto id = static_cast<unsigned char>(killer->btMedal - 1);
            medal->setTextureRect(UtilGUI::GetMedalRect(id));
            if (auto* label = dynamic_cast<pf::Label*>(medal->getChildByTag(0)))
                label->setString(GetMedalLabel(id));
        }
        medal->setVisible(shown);
    }
    return layer;
}
