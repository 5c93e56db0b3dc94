/*
 * Keeps the state of the freeze mode: how many users of each team still stand, whether a whole
 * team is frozen, the points that follow, and the effects that go with them. User events arrive
 * through UserAdd, UserIcing, UserRespawn and UserRemove; most of these refresh the team panel,
 * and several recount. The counts are cached in namespace variables, so CalcAliveCount must run
 * before anything that asks for the last one standing, such as WarningEffectProcess. Load builds
 * the trail pools and the warning picture, Initialize opens the panels and starts the match, and
 * Release lets go of what Load built.
 */
#include "Mode/IceBangMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Game/IceCoolTimeStateUI.h"
#include "UI/Game/IceTeamStateUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <vector>

namespace Mode
{

// As of the last CalcAliveCount; a change in a user's state does not show here until the next
// recount.
unsigned char m_btSarnAliveCount = 0;
unsigned char m_btTormoAliveCount = 0;
// Set when a team is reported all frozen and cleared by Reset or a respawn of the kind that thaws
// the team. They are stored facts, not derived from the counts, and keep the bonus from being paid
// twice.
bool m_bSarnAllDead = false;
bool m_bTormoAllDead = false;
// One flag per team and threshold, so each bottle notice appears once per match; Initialize clears
// them.
bool notifyPoint25[2] = {false, false};
bool notifyPoint50[2] = {false, false};
bool notifyPoint75[2] = {false, false};
pf::Ref<pf::ImageNode> m_sprWarning;
pf::Ref<pf::SceneNode> m_pWarningRoot;
// -1 means that no heartbeat is playing.
int m_iSoundWarningID = -1;
// Index 0 holds fire trails and 1 ice trails, in the order of kGenerators. The front is the
// billboard launched longest ago.
std::deque<pf::Ref<pf::Billboard>> m_bulletBillboards[2];

namespace
{
constexpr const char* kLogTag = "IceBang";
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned int kStateDeadOrFrozen = 16 | 8192;
constexpr unsigned char kRespawnClearsAllFrozen = 8;
constexpr int kAllFrozenBonus = 4;
constexpr int kPointCap = 255;
constexpr int kStartText = 464;
constexpr int kBottleText = 456;
constexpr float kTrailFrameSeconds = 0.03f;
constexpr float kTrailFlightSeconds = 2.0f;
// The flight's own tag, so that a reused billboard drops the move of its last flight.
constexpr int kTrailMoveTag = 106;
constexpr const char* kTrailAtlas = "effect1_a4.pvr.ccz";
constexpr const char* kWarningAtlas = "ui2_a8.pvr.ccz";
constexpr const char* kHeartbeat = "heart_sound.ogg";

using Generator = pf::Billboard* (*)();
const Generator kGenerators[2] = {GenerateFireBulletBillboard, GenerateIceBulletBillboard};

bool DeadOrFrozen(const UserInfor& user)
{
    return UtilChar::IsInState(user, kStateDeadOrFrozen);
}

// Points and counts are kept in one byte, and a plain cast would wrap: 258 would turn into 2 and
// -1 into 255. Here they become 255 and 0.
unsigned char Capped(int points)
{
    return static_cast<unsigned char>(points < 0 ? 0 : points > kPointCap ? kPointCap : points);
}

pf::Billboard* TrailBillboard(const pf::Rect2 (&frames)[LayoutConstants::IceBang::kTrailFrames],
                              const pf::Float2& pivot)
{
    return Korvanta::Util::Gfx::GenerateBulletBillboard(
        0, kTrailAtlas, std::vector<pf::Rect2>(std::begin(frames), std::end(frames)), pivot,
        kTrailFrameSeconds);
}

// The node's stored action, when it keeps one.
pf::Action* StoredAction(const pf::SceneNode* node)
{
    return node != nullptr ? dynamic_cast<pf::Action*>(node->getUserObject()) : nullptr;
}

// Null without a scene, without the tagged child or when it is of another class; callers then skip
// the panel.
IceTeamStateUI* TeamPanel(GameScene* scene)
{
    return scene != nullptr ? dynamic_cast<IceTeamStateUI*>(scene->getChildByTag(IceBang::kTagTeamState))
                            : nullptr;
}

IceCoolTimeStateUI* CoolTimePanel(GameScene* scene)
{
    return scene != nullptr
               ? dynamic_cast<IceCoolTimeStateUI*>(scene->getChildByTag(IceBang::kTagCoolTimeState))
               : nullptr;
}

// A bottle not registered counts as standing with no HP.
const CEntityObject* Bottle(std::uint32_t id)
{
    const CEntityObject* object =
        CEntityObjectMgr::m_pThis != nullptr ? CEntityObjectMgr::m_pThis->FindEntityObject(id) : nullptr;
    // An object of another type under the same id is treated like a missing one, so its HP cannot
    // decide the match.
    return object != nullptr && object->GetType() == ENTITY_OBJECT_ICEBANG_SARN ? object : nullptr;
}

// Empties a pool; each billboard lets go of the flight it keeps for its owner.
void ForgetPool(std::deque<pf::Ref<pf::Billboard>>& pool)
{
    // The user data is a bare pointer that the Ref does not look after, so its reference is given
    // back by hand. Clearing it first means the billboard no longer points at an action that may
    // be gone.
    for (pf::Ref<pf::Billboard>& board : pool)
        if (auto* flight = static_cast<pf::Action*>(board->getUserData()))
        {
            board->setUserData(nullptr);
            flight->release();
        }
    pool.clear();
}

// A panel that is absent or already closed is left alone, so closing twice does no harm.
void CloseOpenPanel(GameScene* scene, int tag)
{
    if (scene == nullptr)
        return;
    auto* panel = dynamic_cast<CommonUI*>(scene->getChildByTag(tag));
    if (panel != nullptr && panel->isOpenedFlag())
        panel->closeUISelf(scene);
}
} // namespace

// ---- trails ----

pf::Billboard* GenerateFireBulletBillboard()
{
    return TrailBillboard(LayoutConstants::IceBang::kFireTrail, LayoutConstants::IceBang::kFireTrailPivot);
}

pf::Billboard* GenerateIceBulletBillboard()
{
    return TrailBillboard(LayoutConstants::IceBang::kIceTrail, LayoutConstants::IceBang::kIceTrailPivot);
}

void IceBang::PlayBulletBillboard(pf::LayerNode* layer, const pf::Float3& from, const pf::Float3& by,
                                  unsigned char kind)
{
    // Only two pools and two generators exist; any other kind is ignored.
    if (kind > 1)
        return;
    std::deque<pf::Ref<pf::Billboard>>& pool = m_bulletBillboards[kind];
    pf::Ref<pf::Billboard> board;
    // Testing the front is enough: it has flown longest, so while it is still visible the ones
    // behind it are taken to be busy too.
    if (!pool.empty() && !pool.front()->isVisible())
    {
        // The local Ref holds the billboard while it is out of the pool, between the pop here and
        // the push below.
        board = pool.front();
        pool.pop_front();
    }
    else
    {
        // Every billboard is still flying: the pool grows and keeps the new one.
        board = kGenerators[kind]();
        if (!board)
            return;
        if (layer != nullptr)
            layer->addChild(board.get());
    }
    // Used or new, it goes to the back, which keeps the pool in launch order for the test above.
    pool.push_back(board);
    board->setPosition3D(from);
    board->setVisible(true);
    // Stopped and run again so that the stored flight starts over from its beginning.
    if (auto* flight = static_cast<pf::Action*>(board->getUserData()))
    {
        board->stopAction(flight);
        board->runAction(flight);
    }
    // A move left from the last flight would add to the new one, and the trail would drift off its
    // line.
    board->stopActionByTag(kTrailMoveTag);
    // The vector is a displacement, not a target: by (100, 0, 0) travels 100 along x from the
    // start point in 2 s, 50 per second.
    pf::Action* move = pf::MoveBy::create(kTrailFlightSeconds, by);
    move->setTag(kTrailMoveTag);
    board->runAction(move);
}

// ---- warning ----

void InitializeWarningEffect(GameScene* scene)
{
    if (scene == nullptr)
        return;
    // Lets a second Load replace the old effect instead of stacking another on the scene. Both
    // references are dropped before the new picture is tried, so after a failure OnWarningEffect
    // finds nothing and stays silent.
    if (m_pWarningRoot && m_pWarningRoot->getParent() != nullptr)
        m_pWarningRoot->removeFromParent();
    m_sprWarning.reset();
    m_pWarningRoot.reset();

    pf::ImageNode* image = pf::ImageNode::create(kWarningAtlas, LayoutConstants::IceBang::kWarning);
    if (image == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "the warning picture cannot be loaded");
        return;
    }
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    const pf::Rect2& rect = LayoutConstants::IceBang::kWarning;
    image->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    image->setPosition(pf::Float2::ZERO);
    image->setColor(pf::Rgb8(255, 0, 0));
    // Stretches the picture over the visible area on each axis separately: a picture 64 wide on a
    // 1280 wide view gets an x scale of 20.
    image->setScaleX(visible.width / rect.size.width);
    image->setScaleY(visible.height / rect.size.height);
    image->setVisible(false);
    // Stored on the node and not started. One pulse goes from opacity 192 up to 255 in 0.25 s,
    // holds for 0.2 s and falls back in 0.75 s, 1.2 s in all. The Show step is needed because the
    // picture is created hidden.
    image->setUserObject(pf::RepeatForever::create(pf::Sequence::create({
        pf::FadeTo::create(0.0f, 192),
        pf::Show::create(),
        pf::Eased::create(pf::FadeTo::create(0.25f, 255), pf::Ease::Out, 2.5f),
        pf::Delay::create(0.2f),
        pf::Eased::create(pf::FadeTo::create(0.75f, 192), pf::Ease::In, 2.5f),
    })));

    pf::SceneNode* root = pf::SceneNode::create();
    root->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    root->setPosition(stage.getVisibleOrigin() + pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    root->setVisible(false);
    root->addChild(image);
    // OnWarningEffect does nothing unless both nodes have a stored action, so the root needs this
    // one too.
    root->setUserObject(pf::RepeatForever::create(pf::Show::create()));
    scene->addChild(root, IceBang::kZWarning);
    m_sprWarning = image;
    m_pWarningRoot = root;
}

// May be called again while the warning is on: the pulse starts afresh, and PlayWarningSound
// refuses a second heartbeat.
void OnWarningEffect()
{
    pf::Action* rootAction = StoredAction(m_pWarningRoot.get());
    pf::Action* imageAction = StoredAction(m_sprWarning.get());
    if (rootAction == nullptr || imageAction == nullptr)
        return;
    m_pWarningRoot->setVisible(true);
    // The stored action may still be running from an earlier call, so it is stopped before the
    // same object is run again.
    m_pWarningRoot->stopAllActions();
    m_pWarningRoot->runAction(rootAction);
    m_sprWarning->stopAllActions();
    m_sprWarning->runAction(imageAction);
    PlayWarningSound();
}

void OffWarningEffect()
{
    if (m_pWarningRoot)
    {
        m_pWarningRoot->stopAllActions();
        // Hiding the root hides the picture beneath it. The sound is stopped even when the nodes
        // are already gone.
        m_pWarningRoot->setVisible(false);
    }
    if (m_sprWarning)
        m_sprWarning->stopAllActions();
    StopWarningSound();
}

// True means that a start was tried, which includes the muted case; false means that a heartbeat
// is already running.
bool PlayWarningSound()
{
    if (m_iSoundWarningID != -1)
        return false;
    // Muted effects answer -1: the heartbeat then counts as not playing and a later warning tries again.
    m_iSoundWarningID = static_cast<int>(GameSoundMgr::s_inst.Play2D(kHeartbeat, 1.0f, true, 1.0f, 0.0f));
    return true;
}

bool StopWarningSound()
{
    if (m_iSoundWarningID == -1)
        return false;
    GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(m_iSoundWarningID));
    m_iSoundWarningID = -1;
    return true;
}

// ---- notices ----

void IceBangStartNotify(GameScene* scene)
{
    ShowNotice(scene, kStartNoticeSeconds, ReferenceManager::Language.GetString(kStartText));
}

void RemainBottleNotify(unsigned char team, float percent)
{
    // No notice above 75 percent, nor below 1 percent, where the bottle is all but gone.
    if (percent > 75.0f || percent < 1.0f || team > 1)
        return;
    int threshold = 75;
    bool* shown = &notifyPoint75[team];
    // The lowest threshold reached is chosen, one notice per call. A fall from 80 to 20 announces
    // 25 and skips 75 and 50, whose flags stay unset; 50.5 still counts for 75.
    if (percent <= 25.0f)
    {
        threshold = 25;
        shown = &notifyPoint25[team];
    }
    else if (percent <= 50.0f)
    {
        threshold = 50;
        shown = &notifyPoint50[team];
    }
    if (*shown)
        return;
    *shown = true;
    ShowNotice(
        Cloud::MapData::GetGameScene(), kEventNoticeSeconds,
        UtilLanguage::Format(ReferenceManager::Language.GetString(kBottleText), TeamWord(team), threshold));
}

// ---- counts ----

unsigned char GetAliveCount(unsigned char team)
{
    return team == 0 ? m_btSarnAliveCount : team == 1 ? m_btTormoAliveCount : 0;
}

// Counts afresh over all users instead of adjusting the old numbers, so a missed event does not
// leave a lasting error. Users of other teams are passed over, and without a user manager both
// counts become 0.
void IceBang::CalcAliveCount()
{
    int alive[2] = {0, 0};
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&alive](UserInfor& user)
            {
                if (user.btTeam < 2 && !DeadOrFrozen(user))
                    ++alive[user.btTeam];
            });
    m_btSarnAliveCount = Capped(alive[0]);
    m_btTormoAliveCount = Capped(alive[1]);
}

bool IceBang::IsAllDead(unsigned char team) const
{
    return team == 0 ? m_bSarnAllDead : team == 1 ? m_bTormoAllDead : false;
}

// Uses the cached count. The user must be the one still standing: a frozen user whose single
// teammate fights on gets false.
bool IceBang::IsImLastOne(const UserInfor& user)
{
    return GetAliveCount(user.btTeam) == 1 && !DeadOrFrozen(user);
}

// ---- life ----

void IceBang::Load(pf::LayerNode* layer, float, GameScene* scene)
{
    // Old billboards are let go before new ones are made, so a repeated Load does not grow the
    // pools. Without a layer they stay empty, and PlayBulletBillboard makes billboards as they are
    // needed.
    for (int kind = 0; kind < 2; ++kind)
    {
        ForgetPool(m_bulletBillboards[kind]);
        if (layer == nullptr)
            continue;
        for (int i = 0; i < kTrailPoolSize; ++i)
            if (pf::Billboard* board = kGenerators[kind]())
            {
                m_bulletBillboards[kind].push_front(board);
                layer->addChild(board);
            }
    }
    InitializeWarningEffect(scene);
}

void IceBang::Initialize(GameScene* scene)
{
    if (scene != nullptr)
    {
        // Panels left from an earlier match are opened again; new ones are created only if none is
        // found under the tag.
        if (IceTeamStateUI* team = TeamPanel(scene))
        {
            team->openUISelf(scene, 0, kZTeamState);
            team->UpdateTeamState(IceTeamStateUI::UPDATE_ALL, nullptr);
        }
        else if (IceTeamStateUI* made = IceTeamStateUI::create())
        {
            scene->addChild(made);
            made->openUISelf(scene, 0, kZTeamState);
            made->UpdateTeamState(IceTeamStateUI::UPDATE_ALL, nullptr);
        }
        if (IceCoolTimeStateUI* cool = CoolTimePanel(scene))
            cool->openUISelf(scene, 0, kZCoolTimeState);
        else if (IceCoolTimeStateUI* made = IceCoolTimeStateUI::create())
        {
            scene->addChild(made);
            made->openUISelf(scene, 0, kZCoolTimeState);
        }
    }
    // The recount has to come before the warning, which reads the count to see whether the local
    // user is the last one.
    CalcAliveCount();
    if (UserInfoManager::MyClient != nullptr)
        WarningEffectProcess(*UserInfoManager::MyClient);
    for (int team = 0; team < 2; ++team)
    {
        notifyPoint25[team] = false;
        notifyPoint50[team] = false;
        notifyPoint75[team] = false;
    }
    IceBangStartNotify(scene);
}

// For a match in progress. Just the flags are taken over, with no points or sound; a team already
// frozen then earns its opponent no second bonus from UpdatePoint. A later Reset would clear them.
void IceBang::SetLobbyStatus(bool sarnAllFrozen, bool tormoAllFrozen)
{
    m_bSarnAllDead = sarnAllFrozen;
    m_bTormoAllDead = tormoAllFrozen;
}

void IceBang::Reset(GameScene*)
{
    OffWarningEffect();
    m_bSarnAllDead = false;
    m_bTormoAllDead = false;
}

void IceBang::Release()
{
    // The heartbeat is not tied to a node and would play on after the scene is gone.
    StopWarningSound();
    m_sprWarning.reset();
    m_pWarningRoot.reset();
    // The billboards go with the map layer; the pools must not outlive it.
    ForgetPool(m_bulletBillboards[0]);
    ForgetPool(m_bulletBillboards[1]);
}

void IceBang::GameEnd(unsigned char mode)
{
    if (mode == kModeFreeze)
        OffWarningEffect();
}

// Switches off in every case but one, so it can be called after any change without knowing the
// earlier state.
void IceBang::WarningEffectProcess(UserInfor& user)
{
    if (Cloud::MapData::GetMode() == kModeFreeze && IsImLastOne(user))
        OnWarningEffect();
    else
        OffWarningEffect();
}

// ---- users ----

void IceBang::UserAdd(GameScene* scene, UserInfor& user)
{
    CalcAliveCount();
    if (IceTeamStateUI* panel = TeamPanel(scene))
        panel->UpdateTeamState(IceTeamStateUI::UPDATE_ENTER, &user);
}

// Updates the panel alone; the count without the leaver comes from UserRemove.
void IceBang::UserExit(GameScene* scene, UserInfor& user, unsigned char mode)
{
    if (mode != kModeFreeze)
        return;
    if (IceTeamStateUI* panel = TeamPanel(scene))
        panel->UpdateTeamState(IceTeamStateUI::UPDATE_EXIT, &user);
}

unsigned char IceBang::UserRemove(const UserInfor& user)
{
    // While the team is marked all frozen the old count is kept.
    if (!iceBangInst.IsAllDead(user.btTeam))
        iceBangInst.CalcAliveCount();
    // The leaver is taken off only if he was counted. With a count of 3, a standing user leaves 2
    // and a frozen one leaves 3. The stored count itself is not lowered.
    int alive = GetAliveCount(user.btTeam);
    if (!DeadOrFrozen(user))
        --alive;
    return Capped(alive);
}

void IceBang::UserIcing(GameScene* scene, UserInfor& user, bool sameTeamAsLocal, bool frozen)
{
    CalcAliveCount();
    // The cool time panel shows the local user's own team, while the team panel below is told
    // about users of both.
    if (scene != nullptr && sameTeamAsLocal)
        if (IceCoolTimeStateUI* cool = CoolTimePanel(scene))
            cool->SetActiveIceCoolTimeState(&user, frozen);
    if (IceTeamStateUI* panel = TeamPanel(scene))
        panel->UpdateTeamState(IceTeamStateUI::UPDATE_STATE, &user);
}

void IceBang::UserRespawn(GameScene* scene, UserInfor& user, unsigned char kind)
{
    if (IceTeamStateUI* panel = TeamPanel(scene))
        panel->UpdateTeamState(IceTeamStateUI::UPDATE_STATE, &user);
    // Other kinds of respawn leave the flag set. Once it is cleared, the team can be reported all
    // frozen again and pay the bonus anew.
    if (kind == kRespawnClearsAllFrozen)
    {
        if (user.btTeam == 0)
            m_bSarnAllDead = false;
        else if (user.btTeam == 1)
            m_bTormoAllDead = false;
    }
}

// ---- points ----

bool IceBang::UpdatePoint(GameScene* scene, unsigned char kind, unsigned char team)
{
    // Worked on as int, so a sum may pass 255 or drop below 0 until Capped brings it back into a
    // byte. False means that nothing was stored.
    int sarn = Cloud::GameData::GetSarnPoint();
    int tormo = Cloud::GameData::GetTormoPoint();
    switch (kind)
    {
    case IceModeConfig::POINT_UNFREEZE:
        // A rescue costs the opponents one point: a thaw for team 0 takes 1 from the second team.
        // Any other team number counts as team 1.
        if (team == 0)
            tormo -= 1;
        else
            sarn -= 1;
        break;
    case IceModeConfig::POINT_RESPAWN:
        break;
    case IceModeConfig::POINT_ALL_FROZEN:
        if (team == 0)
        {
            // A repeated report for a team still marked frozen stops here, before points, panel or
            // sound. The first one gives the other team 4 points, so 10 becomes 14 and 253 stops
            // at 255.
            if (m_bSarnAllDead)
                return false;
            m_bSarnAllDead = true;
            tormo += kAllFrozenBonus;
        }
        else if (team == 1)
        {
            if (m_bTormoAllDead)
                return false;
            m_bTormoAllDead = true;
            sarn += kAllFrozenBonus;
        }
        else
        {
            return false;
        }
        if (IceTeamStateUI* panel = TeamPanel(scene))
            panel->OnAllIceLock(team);
        GameSoundMgr::s_inst.Play2D("freeze_all_kill.ogg");
        break;
    default:
        return false;
    }
    Cloud::GameData::SetSarnPoint(Capped(sarn));
    Cloud::GameData::SetTormoPoint(Capped(tormo));
    return true;
}

void IceBang::NotifyPointForIceBang(unsigned char team, float percent)
{
    RemainBottleNotify(team, percent);
}

// ---- panels ----

void IceBang::CloseIceTeamStateUI(GameScene* scene)
{
    CloseOpenPanel(scene, kTagTeamState);
}

void IceBang::CloseIceCoolTimeStateUI(GameScene* scene)
{
    CloseOpenPanel(scene, kTagCoolTimeState);
}

void IceBang::IceStateUIsClose(GameScene* scene)
{
    CloseIceTeamStateUI(scene);
    CloseIceCoolTimeStateUI(scene);
}

// ---- offline ----

unsigned char IceBang::ProcessGameStateOnOffline() const
{
    // Entity 1 is the first team's bottle and entity 2 the second's.
    const CEntityObject* sarn = Bottle(1);
    const CEntityObject* tormo = Bottle(2);
    // A broken bottle ends the match before the time is looked at. If both are at 0 in the same
    // check, the first team wins because this test comes first.
    if (tormo != nullptr && tormo->GetHP() <= 0)
        return kGameStateSarnWins;
    if (sarn != nullptr && sarn->GetHP() <= 0)
        return kGameStateTormoWins;
    if (!UtilModeCommon::IsTimeOver())
        return kGameStateGoesOn;
    // A missing bottle does not count as broken above, but at time over it enters the comparison
    // with 0 HP and loses against any bottle that has some left.
    return ResultOf(sarn != nullptr ? sarn->GetHP() : 0, tormo != nullptr ? tormo->GetHP() : 0);
}

} // namespace Mode
