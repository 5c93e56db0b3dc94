/*
 * Drives a match-end window in two stages. Initialize runs once to bind the buttons, take over the
 * background's geometry and build the reward column, the hero previews and their nickname labels.
 * Refresh can then run repeatedly: it hides the podium, turns the game state into m_iResultKind,
 * and fills the MVP panel and podium from it, adding rewards and medals in matches that grant
 * them. GetWinTeam links these steps, deciding whose MVP is shown, who stands in front and who is
 * drawn large. Players are remembered by sequence and looked up again at each use, because a
 * record may disappear while the window is open.
 */
#include "UI/Game/GameEnd/UIGameEndBase.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/AssertLog.h"
#include "Common/GameSessionData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/WidgetTouch.h"
#include "UI/Game/KDAListView.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Extras.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

// Values of GetGameState. RefreshResult treats every value other than 3, 4 and 5 as a draw, while
// SetPreviewModel tests for kStateDraw itself.
constexpr unsigned char kStateSarnWins = 3;
constexpr unsigned char kStateTormoWins = 4;
constexpr unsigned char kStateFreeForAll = 5;
constexpr unsigned char kStateDraw = 6;
constexpr unsigned char kEventMissionsOff = 200;

// Keys passed along with the repeated animations. Win and lose add the current weapon slot, so
// slot 2 gives 3002 or 4002; the draw key is used as it is.
constexpr int kDrawAnimationKey = 2000;
constexpr int kWinAnimationKey = 3000;
constexpr int kLoseAnimationKey = 4000;
constexpr std::uint16_t kScreenCamera = 1;
constexpr std::uint32_t kPreviewLight = 1;

// Fixed numbers passed to AssertLog::Line with kSource and the method name; they do not follow
// edits to this file.
constexpr int kLineRefreshMVP = 130;
constexpr int kLineSetPreviewModel = 373;
constexpr int kLineIsMyClientWinner = 399;

// Medal sprites of a showing, so the next showing removes only its own.
constexpr int kMedalTag = 1000;
constexpr float kMedalScale = 0.6f;
constexpr float kMedalGap = 7.0f;
constexpr const char* kMedalAtlas = "basic6_a4.pvr.ccz";
constexpr const char* kNoMedalAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kNoMedalRect{231, 0, 44, 70};

const pf::Rect2 kSoloWinRect{0, 910, 300, 70};
const pf::Rect2 kSoloOtherRect{300, 910, 260, 70};
const pf::Rect2 kDrawRect{640, 540, 180, 80};
const pf::Rect2 kSarnNameRect{210, 0, 170, 80};
const pf::Rect2 kTormoNameRect{0, 0, 210, 80};

const pf::Float2 kCentre(0.5f, 0.5f);
const pf::Float2 kMiddleTop(0.5f, 1.0f);
const pf::Float2 kMiddleBottom(0.5f, 0.0f);

void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

// Sequence 0 means nobody, so it gives null without a lookup, as does a missing registry. Callers
// must expect null for players who have left.
UserInfor* FindUser(unsigned int seq)
{
    UserInfoManager* users = Manager::User();
    return users != nullptr && seq != 0 ? users->GetUserByUserSeq(seq) : nullptr;
}

// Installs the shared word filter on the label and shows the text through it.
void SetFilteredText(pf::Label* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->setString(text);
    label->setStringFilter(CommonUI::GetStringFilterImpl());
}

} // namespace

UIGameEndBase::UIGameEndBase() = default;

UIGameEndBase::~UIGameEndBase() = default;

// ---- Life cycle ----

bool UIGameEndBase::Initialize()
{
    // A second call would add another render target, label set and reward column, so it changes
    // nothing and returns false.
    if (m_bInitialized)
        return false;
    InitButtons();
    if (auto* background = Get<pf::SceneNode>(Key::background))
    {
        setContentSize(background->getContentSize());
        setPosition(background->getPosition());
        setAnchorPoint(background->getAnchorPoint());
    }
    setTouchEnabled(true);
    CreateRewardAlignment();
    CreatePreviewCharacters();
    m_bInitialized = true;
    return true;
}

void UIGameEndBase::Refresh()
{
    // The order matters. Hiding comes first because RefreshUsers only shows the slots it fills, so
    // old heroes would otherwise remain. RefreshResult must precede the next two, since they reach
    // m_iResultKind through GetWinTeam.
    InvisibleAllPreviewChar();
    RefreshResult();
    RefreshMVP();
    RefreshUsers();
    if (IsRewardMatch())
    {
        RefreshReward();
        RefreshAcquireMedals();
    }
}

void UIGameEndBase::InitButtons()
{
    WidgetTouch::OnTouchEnded(Get<pf::Button>(Key::exitButton), [this] { OnExit(); });
    WidgetTouch::OnTouchEnded(Get<pf::Button>(Key::userListButton), [this] { OnShowUserList(); });
}

bool UIGameEndBase::IsRewardMatch()
{
    return !Cloud::NetData::GetIsOffline() && Cloud::MapData::GetStageType() != kFriendStage;
}

UserInfor* UIGameEndBase::GetMyClient()
{
    return UserInfoManager::MyClient;
}

// ---- Reward column ----

void UIGameEndBase::CreateRewardAlignment()
{
    m_pRewardAlignment =
        AlignNode::create(AlignNode::VERTICAL, AlignNode::ALIGN_BOTTOM, GetRewardAlignmentMargin());
    if (m_pRewardAlignment == nullptr)
        return;
    m_pRewardAlignment->setPosition(GetRewardAlignmentPos());
    addChild(m_pRewardAlignment);
}

void UIGameEndBase::PushBackRewardAlignment(pf::SceneNode* node) const
{
    if (node == nullptr || m_pRewardAlignment == nullptr)
        return;
    // Holds a reference during the move: leaving the old parent could otherwise free the node
    // before the column takes it.
    pf::Ref<pf::SceneNode> keep(node);
    node->setPosition(pf::Float2(0.0f, 0.0f));
    node->removeFromParentAndCleanup(false);
    m_pRewardAlignment->addChild(node);
}

// ---- Result ----

unsigned char UIGameEndBase::GetWinTeam() const
{
    // The result kind is ignored here. Team 0 fits SortUsers, which puts the free-for-all winner
    // in team 0 and everybody else in team 1.
    if (Cloud::MapData::GetMode() == kFreeForAllMode)
        return 0;
    switch (m_iResultKind)
    {
    case RESULT_SARN_WIN:
        return 0;
    case RESULT_TORMO_WIN:
        return 1;
    // In a draw the local player's own side counts as the winning team, so its MVP fills the panel
    // and its players take the front slots. IsMyClientWinner still answers false.
    case RESULT_DRAW:
    {
        // Without a local player nobody's team stands in front.
        const UserInfor* me = GetMyClient();
        return me != nullptr ? me->btTeam : kNoWinTeam;
    }
    // A solo result outside free-for-all mode ends here; RefreshMVP and RefreshUsers then stop
    // without filling anything.
    default:
        return kNoWinTeam;
    }
}

bool UIGameEndBase::IsMyClientWinner() const
{
    const UserInfor* me = GetMyClient();
    if (me == nullptr)
    {
        AssertLog::Line(kSource, "IsMyClientWinner", kLineIsMyClientWinner);
        return false;
    }
    switch (m_iResultKind)
    {
    case RESULT_SARN_WIN:
        return me->btTeam == 0;
    case RESULT_TORMO_WIN:
        return me->btTeam == 1;
    case RESULT_SOLO:
        // Compares sequences rather than teams, because RefreshResult asks this before SortUsers
        // has rewritten btTeam for a free-for-all match.
        return me->uUserSeq == Cloud::GameData::GetMVPUserIndex(0);
    default:
        return false;
    }
}

void UIGameEndBase::RefreshResult()
{
    const unsigned char state = Cloud::GameData::GetGameState();
    m_iResultKind = state == kStateSarnWins     ? RESULT_SARN_WIN
                    : state == kStateTormoWins  ? RESULT_TORMO_WIN
                    : state == kStateFreeForAll ? RESULT_SOLO
                                                : RESULT_DRAW;
    const bool won = IsMyClientWinner();
    // A draw has no winner here, so it plays the same sound as a defeat.
    GameSoundMgr::s_inst.Play2D(won ? "win.ogg" : "lose.ogg");

    const bool team = m_iResultKind == RESULT_SARN_WIN || m_iResultKind == RESULT_TORMO_WIN;
    SetVisible(Get<pf::SceneNode>(Key::teamResult), team);
    auto* single = Get<pf::ImageNode>(Key::singleResult);
    SetVisible(single, !team);
    // One image serves both non-team results by switching its texture rect; in a team result it is
    // hidden and keeps its old rect.
    if (single != nullptr && m_iResultKind == RESULT_SOLO)
        single->setTextureRect(won ? kSoloWinRect : kSoloOtherRect);
    else if (single != nullptr && m_iResultKind == RESULT_DRAW)
        single->setTextureRect(kDrawRect);
    if (IsRegistered(Key::teamSprite))
        if (auto* name = Get<pf::ImageNode>(Key::teamSprite))
        {
            // Solo and draw also receive the Tormo rect, but the next line hides the sprite for
            // them.
            name->setTextureRect(m_iResultKind == RESULT_SARN_WIN ? kSarnNameRect : kTormoNameRect);
            name->setVisible(team);
        }
}

void UIGameEndBase::RefreshMVP() const
{
    const unsigned char winTeam = GetWinTeam();
    if (winTeam == kNoWinTeam)
    {
        AssertLog::Line(kSource, "RefreshMVP", kLineRefreshMVP);
        return;
    }
    // The MVP index is the team number, or 0 for the free-for-all winner. If that player has left
    // the registry, the panel keeps its previous content.
    const UserInfor* mvp = FindUser(Cloud::GameData::GetMVPUserIndex(winTeam));
    if (mvp == nullptr)
        return;
    auto* name = Get<pf::Label>(Key::MVPName);
    SetFilteredText(name, mvp->szNickname);
    if (auto* flag = Get<pf::ImageNode>(Key::MVPCountry))
        flag->setTextureRect(UtilGUI::GetFlagRect(mvp->btCountry));
    if (auto* grade = Get<pf::ImageNode>(Key::MVPGrade))
        grade->setTextureRect(UtilGUI::GetNormalGradeRect(mvp->btGrade));
    if (auto* medal = Get<pf::ImageNode>(Key::MVPMedal))
    {
        // btMedal counts from 1, with 0 for no medal, while GetMedalRect counts from 0: a btMedal
        // of 3 asks for rect 2. Texture and rect are set together in both branches, since each
        // rect belongs to its own atlas.
        if (mvp->btMedal != 0)
        {
            medal->setTexture(kMedalAtlas);
            medal->setTextureRect(UtilGUI::GetMedalRect(static_cast<unsigned char>(mvp->btMedal - 1)));
        }
        else
        {
            medal->setTexture(kNoMedalAtlas);
            medal->setTextureRect(kNoMedalRect);
        }
    }
    if (IsRegistered(Key::MVPClanName))
    {
        auto* clan = Get<pf::Label>(Key::MVPClanName);
        // Both conditions are needed for a clan line. With one, the name sits at y 5, otherwise at
        // 0, so a later refresh for another MVP also restores the position.
        const bool hasClan = mvp->btUserType == 1 && mvp->uGuildNo != 0;
        if (name != nullptr)
            name->setPosition(pf::Float2(20.0f, hasClan ? 5.0f : 0.0f));
        if (clan != nullptr)
        {
            if (hasClan)
            {
                // Brackets and terminator leave 45 bytes for the guild name; snprintf cuts a
                // longer one, and the closing bracket is then lost.
                char text[48] = {};
                std::snprintf(text, sizeof text, "[%s]", mvp->szGuildName);
                SetFilteredText(clan, text);
            }
            clan->setVisible(hasClan);
        }
    }
    // The mark belongs to the last slot, 9, where RefreshUsers puts the other side's MVP in team
    // matches. Preview positions are fixed at creation, so it can be placed before the podium is
    // filled.
    if (auto* mark = Get<pf::SceneNode>(Key::loseMVPMark))
        if (const PreviewCharacter* back = GetPreview(kSlotCount - 1))
            mark->setPosition(back->getPosition() + pf::Float2(25.0f, 90.0f));
}

// ---- Podium ----

void UIGameEndBase::CreatePreviewCharacters()
{
    m_pRenderTarget = UtilGUI::CreateRenderTexture();
    // Without a render target neither previews nor labels are made, and the slots stay null; later
    // methods check for that.
    if (m_pRenderTarget == nullptr)
        return;
    addChild(m_pRenderTarget);
    const auto* background = Get<pf::SceneNode>(Key::background);
    for (int i = 0; i < kSlotCount; ++i)
    {
        PreviewCharacter* preview = PreviewCharacter::create(1);
        if (preview != nullptr)
        {
            preview->setPosition3D(pf::Float3{0.0f, 0.0f, -100.0f});
            m_pRenderTarget->addChild(preview);
        }
        m_arrPreviews[static_cast<std::size_t>(i)] = preview;

        char number[8] = {};
        std::snprintf(number, sizeof number, "%d", i);
        // The slot number is only a first text; SetPreviewModel replaces it with the nickname.
        // Labels are children of the window, not of the render target, and are found again by tag,
        // 30 to 39.
        if (pf::Label* label = UtilGUI::CreateHighQualitySystemFont(
                number, 12.0f, true, pf::Extent2::ZERO, pf::TextHAlignment::Left, pf::TextVAlignment::Top))
        {
            label->setTextColor(pf::Rgba8(pf::Rgb8::TORMO));
            addChild(label, 0, nickname + i);
        }

        if (preview == nullptr)
            continue;
        preview->setRotation3D(pf::Float3{});
        if (i < kFrontRow)
        {
            preview->setScale(kWinnerScale);
            // Horizontal offsets for slots 0 to 4 are -140, -45, 50, 145 and 240.
            preview->setPosition(UtilGUI::CalcRelativeMovePos(
                preview, background, kCentre, pf::Float2(95.0f * static_cast<float>(i) - 140.0f, 0.0f),
                kMiddleTop, false));
        }
        else
        {
            preview->setScale(kLoserScale);
            // Raises the back row along a parabola with its lowest point at slot 7. Slots 5 to 9
            // give steps -5, -2.5, 0, 2.5 and 5, hence heights 55, 36.25, 30, 36.25 and 55.
            const double step = (static_cast<double>(i) - 7.0) * 2.5;
            const float rise = static_cast<float>(step * step + 30.0);
            preview->setPosition(UtilGUI::CalcRelativeMovePos(
                preview, background, kMiddleBottom,
                pf::Float2(static_cast<float>(i - kFrontRow) * 100.0f - 185.0f, rise), kMiddleBottom, false));
        }
    }
    m_pRenderTarget->setCameraMask(kScreenCamera, true);
}

void UIGameEndBase::InvisibleAllPreviewChar() const
{
    for (int i = 0; i < kSlotCount; ++i)
    {
        SetVisible(m_arrPreviews[static_cast<std::size_t>(i)], false);
        SetVisible(getChildByTag(nickname + i), false);
    }
}

PreviewCharacter* UIGameEndBase::GetPreview(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_arrPreviews[static_cast<std::size_t>(slot)] : nullptr;
}

unsigned int UIGameEndBase::GetSlotUser(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_arrSlotUsers[static_cast<std::size_t>(slot)] : 0;
}

std::vector<UserInfor*> UIGameEndBase::GetUsers() const
{
    // The pointers are meant for immediate use: the registry frees players who leave, so keep
    // sequences instead.
    std::vector<UserInfor*> users;
    users.reserve(m_vecUsers.size());
    for (const unsigned int seq : m_vecUsers)
        if (UserInfor* user = FindUser(seq))
            users.push_back(user);
    return users;
}

void UIGameEndBase::SortUsers()
{
    std::vector<UserInfor*> users;
    if (const UserInfoManager* registry = Manager::User())
        registry->ForEach([&users](UserInfor& user) { users.push_back(&user); });
    // Only free-for-all is ranked; team modes keep the registry's order, which then decides who
    // gets which slot on each side.
    if (Cloud::MapData::GetMode() == kFreeForAllMode)
    {
        // Equal kills and deaths keep the registry's order, as on the scoreboard.
        std::stable_sort(users.begin(), users.end(),
                         [](const UserInfor* a, const UserInfor* b)
                         {
                             // More kills come first, then fewer deaths: 10 kills and 3 deaths
                             // stand before 10 and 5, and both before 8 and 0.
                             if (a->uKill2 != b->uKill2)
                                 return a->uKill2 > b->uKill2;
                             return a->uDeath2 < b->uDeath2;
                         });
        // From here on the winner is the winning team and everybody else the losers.
        const unsigned int winner = Cloud::GameData::GetMVPUserIndex(0);
        // Writes to the registry's own records, so the new teams outlast this method. Repeating it
        // is harmless, as the winner is found by sequence.
        for (UserInfor* user : users)
            user->btTeam = user->uUserSeq == winner ? 0 : 1;
    }
    m_vecUsers.clear();
    m_vecUsers.reserve(users.size());
    for (const UserInfor* user : users)
        m_vecUsers.push_back(user->uUserSeq);
}

// The user must not be null. A slot outside 0 to 9 is ignored, so surplus players stay in the user
// list but off the podium.
void UIGameEndBase::PlaceUser(UserInfor* user, int slot)
{
    SetPreviewModel(user, slot);
    if (slot >= 0 && slot < kSlotCount)
        m_arrSlotUsers[static_cast<std::size_t>(slot)] = user->uUserSeq;
}

void UIGameEndBase::RefreshUsers()
{
    m_arrSlotUsers.fill(0);
    // Must come before any placement, because SetPreviewModel compares btTeam, rewritten here for
    // free-for-all, with GetWinTeam.
    SortUsers();
    const unsigned char winTeam = GetWinTeam();
    if (winTeam == kNoWinTeam)
        return;
    const bool freeForAll = Cloud::MapData::GetMode() == kFreeForAllMode;
    const unsigned int firstSeq = Cloud::GameData::GetMVPUserIndex(winTeam);
    // In a team match this is the other side's MVP; in free-for-all, where winTeam is 0, it is
    // index 1, the runner-up.
    const unsigned int secondSeq = Cloud::GameData::GetMVPUserIndex(winTeam == 1 ? 0 : 1);

    UserInfor* first = FindUser(firstSeq);
    if (first != nullptr)
        PlaceUser(first, 0);
    UserInfor* second = FindUser(secondSeq);
    // Winners fill upwards and losers downwards. In a five-a-side match the MVPs take slots 0 and
    // 9, the other winners 1 to 4 and the other losers 8 down to 5. If the first MVP has left, the
    // next winner moves into slot 0.
    int nextWinner = first != nullptr ? 1 : 0;
    int nextLoser = kSlotCount - 1;
    if (second != nullptr)
    {
        if (freeForAll)
        {
            PlaceUser(second, nextWinner);
            ++nextWinner;
        }
        else
        {
            PlaceUser(second, kSlotCount - 1);
            nextLoser = kSlotCount - 2;
        }
    }
    // Both MVPs are already placed and must be skipped, or they would appear twice. In
    // free-for-all everybody follows in ranking order through the upward counter.
    for (UserInfor* user : GetUsers())
    {
        if (user->uUserSeq == firstSeq || user->uUserSeq == secondSeq)
            continue;
        if (freeForAll || user->btTeam == winTeam)
            PlaceUser(user, nextWinner++);
        else
            PlaceUser(user, nextLoser--);
    }
    if (!EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(kEventMissionsOff)))
        MissionMgr::GetInstance()->CallMissionUpdateUI(Get<pf::SceneNode>(Key::background));
}

void UIGameEndBase::SetPreviewModel(UserInfor* user, int slot) const
{
    if (user == nullptr || slot < 0 || slot >= kSlotCount)
        return;
    PreviewCharacter* preview = m_arrPreviews[static_cast<std::size_t>(slot)];
    if (preview == nullptr)
    {
        AssertLog::Line(kSource, "SetPreviewModel", kLineSetPreviewModel);
        return;
    }
    // Decided by team, not by slot: in free-for-all only the first player is large, and those in
    // slots 1 to 4 are reduced to the loser scale despite standing in the front row. The nickname
    // goes above a large hero and below a small one.
    const bool winner = user->btTeam == GetWinTeam();
    preview->setVisible(true);
    preview->setScale(winner ? kWinnerScale : kLoserScale);
    if (auto* label = dynamic_cast<pf::Label*>(getChildByTag(nickname + slot)))
    {
        label->setString(user->szNickname);
        label->setPosition(preview->getPosition() + pf::Float2(0.0f, winner ? 140.0f : -20.0f));
        label->setVisible(true);
    }
    preview->MakeMannequinWith(user, true);
    preview->setLightMask(kPreviewLight, true);
    const int weaponSlot = user->btCurWeaponSlot;
    if (Cloud::GameData::GetGameState() == kStateDraw)
        preview->RepeatAnimation(Cloud::CharData::GetDrawAnimation(), kDrawAnimationKey);
    else if (winner)
        preview->RepeatAnimation(Cloud::CharData::GetWinAnimation(), kWinAnimationKey + weaponSlot);
    else
        preview->RepeatAnimation(Cloud::CharData::GetLoseAnimation(), kLoseAnimationKey + weaponSlot);
    preview->setCameraMask(kScreenCamera, true);
}

// ---- Medals ----

void UIGameEndBase::RefreshAcquireMedals() const
{
    auto* group = Get<pf::SceneNode>(Key::medalGroup);
    if (group == nullptr)
        return;
    while (pf::SceneNode* old = group->getChildByTag(kMedalTag))
        group->removeChild(old, true);
    // Counts only sprites actually created, so a failed one leaves no gap in the grid.
    int k = 0;
    for (const unsigned char medal : GameSessionData::acquiredMedal)
    {
        pf::ImageNode* sprite = pf::ImageNode::create(kMedalAtlas, UtilGUI::GetMedalRect(medal));
        if (sprite == nullptr)
            continue;
        sprite->setScale(kMedalScale);
        const pf::Extent2 size = sprite->getContentSize();
        // The content size is unscaled, so the scale is applied here to get the drawn size. Medals
        // run three to a row, rows going downwards: k = 4 is column 1, row 1, at x = w + 7 and y =
        // -(h + 7).
        const float w = size.width * kMedalScale;
        const float h = size.height * kMedalScale;
        const int column = k % 3;
        const int row = k / 3;
        sprite->setPosition(pf::Float2(static_cast<float>(column) * (w + kMedalGap),
                                       static_cast<float>(row) * -(h + kMedalGap)));
        group->addChild(sprite, 0, kMedalTag);
        ++k;
    }
}

// ---- Buttons ----

void UIGameEndBase::OnExit()
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return;
    // Both scene callbacks are touch handlers, so they are called as if a button had just been
    // released, with no sender.
    if (Cloud::MapData::GetStageType() == kFriendStage)
        scene->menuFMatchResetCallback(nullptr, pf::Widget::TouchEventType::Ended);
    else
        scene->menuExitCallback(nullptr, pf::Widget::TouchEventType::Ended);
}

void UIGameEndBase::OnShowUserList() const
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return;
    // Works as a toggle: an open board is closed, a closed one is reused, and a new one is
    // requested only when the scene has none under that tag.
    auto* board = dynamic_cast<KDAListView*>(scene->getChildByTag(KDAListView::kRegistTag));
    if (board != nullptr && board->isOpened())
    {
        board->closeUISelf(scene);
        return;
    }
    if (board == nullptr)
        board = KDAListView::FindOrMake(scene);
    if (board == nullptr)
        return;
    board->openUISelf(scene, KDAListView::kRegistTag, getLocalZOrder() + 1);
    // Players who left since the refresh are skipped.
    board->SetRankList(GetUsers());
}
