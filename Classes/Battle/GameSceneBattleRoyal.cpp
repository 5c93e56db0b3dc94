// The battle royale's areas and drop-in: the waiting-area place, the respawn registry, the area states
// with their explosions, an area's release and the drop-in flight.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Battle/ItemManager.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/GridMap.h"
#include "Map/LayoutConstants.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Map/VillageGridMgr.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/CameraAnimate3D.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include "pf/Model3D.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{
// Area states and their notices.
constexpr unsigned char kAreaMarked = 5;
constexpr unsigned char kAreaFinalWarning = 6;
constexpr unsigned char kAreaExplode = 7;
// ExplodeDropArea writes this value itself, so an exploding area goes from 7 to 8 while the same
// message is still being handled.
constexpr unsigned char kAreaReleased = 8;
constexpr int kTextAreaMarked = 8;
constexpr int kTextAreaFinalWarning = 9;
constexpr int kTextAreaExplode = 10;
constexpr int kFinalWarningSeconds = 5;
constexpr float kAreaNoticeSeconds = 2.5f;
constexpr int kTextAreaAnnounce = 7;
// Signed millisecond offsets of the announcements, by state (1-4).
constexpr int kAnnounceOffsetMs[5] = {0, -60000, -45000, -30000, -15000};

constexpr unsigned char kWaitingZone = 0;
// Half the side of the scatter square. The draws run from 0 to 2 * 35 - 1 = 69 and then lose 35,
// so a draw of 0 shifts a user by -35 and a draw of 69 by 34.
constexpr int kJitter = 35;
constexpr float kGroundLift = 0.1f;

// Motions that keep a user from falling when its ground goes.
constexpr unsigned int kNoFallMotions = 2 | 16 | 32;
// OnMotion sets this motion when the flight begins and the flight's last step clears it through
// OffMotion, so both ends must use the same value.
constexpr int kMotionDropIn = 2048;
constexpr unsigned char kBotUser = 2;

// Compared with a squared distance, so it stands for a radius of about 3162 units, not ten
// million.
constexpr float kExplosionSoundRange = 10000000.0f;
constexpr float kExplosionSoundGuardSeconds = 2.0f;
constexpr const char* kExplosionSound = "grenade_expolsion.ogg";

// The drop-in flight.
constexpr const char* kFlightClip = "Take 001";
constexpr const char* kCameraModels[4] = {"camera00_70.c3b", "camera01_70.c3b", "camera02_70.c3b",
                                          "camera03_70.c3b"};
constexpr const char* kFlightModels[2] = {"ch02_01_camera01_70.c3b", "ch02_01_camera02_70.c3b"};
constexpr const char* kEffectModels[2] = {"star01.c3b", "gradation01.c3b"};
constexpr const char* kEffectNodes[2] = {"star01", "gradation01"};
constexpr const char* kEffectBone = "ch02_Bip001";
constexpr unsigned short kEffectCameraMask = 2;
// The body's flight, the camera path, the landing step and the screen wipe all use this one pause.
// A separate value in any of them would put the landing out of step with the moment the wipe has
// come down.
constexpr float kFlightPause = 0.175f;
constexpr float kFlightFov = 70.0f;
// Counted from the end of the first camera clip, which is when the body's first flight clip
// starts. The landing delay below counts from the moment the user is put on the target.
constexpr float kTakeOffDelay = 1.35f;
constexpr float kLandingDelay = 1.0f;
constexpr const char* kTakeOffAtlas = "effect2_a4.pvr.ccz";
constexpr const char* kLandingAtlas = "effect4_a8.pvr.ccz";
constexpr int kTakeOffFrames = 5;
constexpr int kLandingFrames = 4;
constexpr float kTakeOffFrameSeconds = 0.03f;
constexpr float kLandingFrameSeconds = 0.05f;
constexpr float kFlightEffectScale = 0.1f;
constexpr const char* kTakeOffSound = "battle_char_jump.ogg";
constexpr const char* kLandingSound = "battle_char_landing.ogg";
constexpr float kFlightSoundRange = 3600.0f;

// A missing text becomes an empty string, because the callers pass the result to assign() and to
// the formatter, and assigning a null pointer to a string is undefined.
const char* Text(int id)
{
    const char* text = ReferenceManager::Language.GetString(id);
    return text != nullptr ? text : "";
}

UIBattleRoyalMiniMap* MiniMap(const UIBRHUD* hud)
{
    return hud != nullptr ? hud->GetMiniMap() : nullptr;
}

// Takes the list's disabled objects out of it (the records themselves stay).
void RemoveDisabled(CPList* list)
{
    if (list == nullptr)
        return;
    for (__Position pos = list->GetHeadPosition(); pos;)
    {
        // GetNext moves pos on to the following entry, so the current position is saved first.
        // Removing through the saved copy leaves pos on an entry that is still in the list, and
        // the walk can go on.
        __Position at = pos;
        const auto* object = static_cast<const MapObject*>(list->GetNext(pos));
        if (object != nullptr && !object->m_bEnable)
            list->RemoveAt(at);
    }
}

// The map slot whose lists hold the area's objects: the map they were placed with, which need not
// be the current one. The current slot when no list holds them.
unsigned char SlotHolding(const std::vector<MapObject*>& objects)
{
    // Only the first non-null object is looked up, since an area's objects were placed with one
    // map. Call this before the objects are taken out of the lists: afterwards no slot would match
    // and the current map's slot would be returned instead.
    for (const MapObject* object : objects)
    {
        if (object == nullptr)
            continue;
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            for (CPList* list : {Cloud::MapData::GetMapObjects(static_cast<unsigned char>(slot)),
                                 Cloud::MapData::GetMapCollisionObjects(static_cast<unsigned char>(slot)),
                                 Cloud::MapData::GetMapBaseObjects(static_cast<unsigned char>(slot))})
                if (list != nullptr && list->Find(object))
                    return static_cast<unsigned char>(slot);
        break;
    }
    return Cloud::MapData::GetMapType();
}

// The local player's model box, or the standing box around its position for a model without one.
pf::Box3 ModelBox(const UserInfor& user)
{
    if (user.pCharModel != nullptr)
    {
        const pf::Box3& box = user.pCharModel->getWorldBox();
        if (!box.isEmpty())
            return box;
    }
    const pf::Float3& p = user.vPosition;
    // The fallback box stands on the position rather than around it: a user at (10, 0, 20) gets x
    // 7 to 13, y 0 to 7.5 and z 17 to 23.
    return pf::Box3({p.x - 3.0f, p.y, p.z - 3.0f}, {p.x + 3.0f, p.y + 7.5f, p.z + 3.0f});
}

bool Inside(const pf::Box3& box, const pf::Float3& p)
{
    // Points on a face of the box count as inside.
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

// The "Take 001" length of a model; 0 when it cannot be loaded.
float ClipSeconds(const char* file)
{
    // A length of 0 makes the matching delays in the flight vanish, so a missing clip shortens the
    // timeline instead of stopping it.
    pf::Clip3D* clip = pf::Clip3D::create(file, kFlightClip);
    return clip != nullptr ? clip->getDuration() : 0.0f;
}

pf::TimedAction* PlayClip(const char* file)
{
    pf::Clip3D* clip = pf::Clip3D::create(file, kFlightClip);
    pf::TimedAction* play = clip != nullptr ? Animate3DExtends::create(clip) : nullptr;
    // The result goes straight into a sequence, so a clip that cannot be played is replaced by an
    // empty delay and the steps after it still run.
    return play != nullptr ? play : pf::Delay::create(0.0f);
}

// A one-shot flip book at a point of the map layer; it goes once played.
void PlayFlipBook(const char* atlas, const pf::Rect2* frames, const pf::Float2& pivot, int count, float delay,
                  const pf::Float3& at)
{
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    pf::Billboard* board =
        layer != nullptr
            ? CEffectMgr::CreateBillBoard(atlas, frames, pivot, kFlightEffectScale, count, delay, false)
            : nullptr;
    if (board == nullptr)
        return;
    // The billboard carries its flip-book action in its user data, with a reference that is given
    // back at the end of this function. The pointer is cleared at once so that nothing can reach
    // the action through the board after that release.
    auto* kept = static_cast<pf::Action*>(board->getUserData());
    board->setUserData(nullptr);
    board->setPosition3D(at);
    board->setVisible(true);
    layer->addChild(board);
    auto* played = dynamic_cast<pf::TimedAction*>(kept);
    std::vector<pf::TimedAction*> steps;
    if (played != nullptr)
        steps.push_back(played);
    // Without a timed action this is the only step, so the board is removed as soon as the
    // sequence runs instead of staying in the layer.
    steps.push_back(pf::RemoveSelf::create());
    board->runAction(pf::Sequence::create(steps));
    // The release comes after the sequence has been built and started. Done earlier, it could
    // destroy the action before the sequence had taken hold of it.
    if (kept != nullptr)
        kept->release();
}
} // namespace

void GameScene::AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position)
{
    (*Cloud::MapData::GetBattleRoyalRespawnPositions())[zone].push_back(position);
}

// Places the local player and then the bots this client drives in the waiting area. It works only
// in game state 0 and with at least an entry for zone 0 in the respawn registry; when it returns
// false, nobody has been moved and nothing has been sent.
bool GameScene::MoveBattleRoyalWaitingZone()
{
    UserInfor* me = UserInfoManager::MyClient;
    const auto* lists = Cloud::MapData::GetBattleRoyalRespawnPositions();
    if (Cloud::GameData::GetGameState() != 0 || me == nullptr || lists == nullptr ||
        lists->count(kWaitingZone) == 0)
        return false;
    const auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    // Shared by the player and the bots so that both follow the same rules. The plain respawn
    // point is the starting value and stays in use whenever the scattered point is rejected.
    const auto place = [this, areas, me](UserInfor& user)
    {
        pf::Float3 at = GetBattleRoyalRespawnPos(kWaitingZone);
        if (areas != nullptr && areas->count(kWaitingZone) != 0)
        {
            const Cloud::MapData::BattleRoyalArea& zone = areas->at(kWaitingZone);
            // Seeded draws, so a replay places everyone alike.
            pf::Random& random = pf::Random::Get();
            const auto dx = static_cast<float>(random.UniformInt(0, 2 * kJitter - 1) - kJitter);
            const auto dz = static_cast<float>(random.UniformInt(0, 2 * kJitter - 1) - kJitter);
            // With a respawn point of (100, 5, 200) and draws of 50 and 10, the offsets are 15 and
            // -25 and the candidate is (115, 5, 175). Its height is still the respawn point's, and
            // that height is the one tested against the area box.
            const pf::Float3 jittered{at.x + dx, at.y, at.z + dz};
            pf::Float3 ground;
            // The scattered point is taken only if it lies in the area and has ground under it.
            // The user then stands 0.1 above that ground, so ground at height 4 gives 4.1. Both
            // draws have been made by now even if the point is refused, so a refusal does not
            // shift the draws of later users.
            if (Inside(zone.m_aabbArea, jittered) &&
                SearchMapHeight(pf::Float2(jittered.x, jittered.z), &ground))
                at = pf::Float3{jittered.x, ground.y + kGroundLift, jittered.z};
        }
        user.vPosition = at;
        // A bot's move report carries its model's place.
        if (&user != me && user.pCharModel != nullptr)
            user.pCharModel->setPosition3D(at);
        UserMoveSystem::Move(*this, user, 0.0f);
    };
    place(*me);
    // Sent after place() has run, so the message carries the final position and not the one from
    // before the move.
    SystemPacketSend::MoveWaitingRoomOnBattleRoyalMode(me->vPosition);
    // The bots this client drives wait beside its player, wherever the list put them (the offline
    // spawn table has no point on these maps); their zero step reports the place.
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                if (&user != me && user.btUserType == kBotUser && UtilChar::IsMyControlAI(user))
                    place(user);
            });
    return true;
}

// Reads a state byte, a zone count and that many zone bytes, stores the state in each named area
// and then acts on it. A true from GetDataFromPacket means the read failed, and this method passes
// that on: it returns true for a message that is too short and false otherwise.
bool GameScene::OnChangeDropAreaState(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t state = 0, count = 0;
    if (GetDataFromPacket(state, data, cursor, length) || GetDataFromPacket(count, data, cursor, length))
        return true;
    // The list describes the current message only, so the zones of the previous one are dropped
    // before anything is read into it.
    m_vecDropAreaZones.clear();
    if (count == 0)
        return false;
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
    {
        std::uint8_t zone = 0;
        if (GetDataFromPacket(zone, data, cursor, length))
            return true;
        const auto found = areas->find(zone);
        if (found == areas->end())
            return false;
        // The state is stored before the branches below run. For an explosion it is replaced again
        // by ExplodeDropArea.
        found->second.m_byState = state;
        m_vecDropAreaZones.push_back(zone);
    }

    if (state >= 1 && state <= 4)
    {
        // The offsets are negative, so the sign is dropped before the division: state 2 holds
        // -45000 and announces 45 seconds.
        const int seconds = std::abs(kAnnounceOffsetMs[state]) / 1000;
        UtilLanguage::FormatInto(m_areaNotice, Text(kTextAreaAnnounce), seconds);
        Mode::ShowNotice(this, kAreaNoticeSeconds, m_areaNotice);
    }
    else if (state == kAreaMarked)
    {
        const float now = Cloud::GameData::GetGameTime();
        for (unsigned char zone : m_vecDropAreaZones)
        {
            // The zones in the list were all found in this map by the loop above, so the []
            // operator does not create a new area here.
            Cloud::MapData::BattleRoyalArea& area = (*areas)[zone];
            if (area.m_pMarker != nullptr)
                area.m_pMarker->setVisible(true);
            area.m_fStateTime = now;
        }
        m_areaNotice.assign(Text(kTextAreaMarked));
        Mode::ShowNotice(this, kAreaNoticeSeconds, m_areaNotice);
    }
    else if (state == kAreaFinalWarning)
    {
        UtilLanguage::FormatInto(m_areaNotice, Text(kTextAreaFinalWarning), kFinalWarningSeconds);
        Mode::ShowNotice(this, kAreaNoticeSeconds, m_areaNotice);
    }
    else if (state == kAreaExplode && UserInfoManager::MyClient != nullptr)
    {
        // front() has an element here: a count of 0 has already returned, and each pass of the
        // reading loop added one zone. The waiting area goes without this notice.
        if (m_vecDropAreaZones.front() != kWaitingZone)
        {
            m_areaNotice.assign(Text(kTextAreaExplode));
            Mode::ShowNotice(this, kAreaNoticeSeconds, m_areaNotice);
        }
        // Every listed area is blown up and released before users are moved below. Mixing the two
        // loops would let a user be tested against ground that a later zone of the same message is
        // about to remove.
        for (unsigned char zone : m_vecDropAreaZones)
            ExplodeDropArea(zone);
        // Users whose ground has gone start to fall.
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [this](UserInfor& user)
                {
                    if (user.bVisible && (user.uState & kNoFallMotions) == 0)
                        UserMoveSystem::Move(*this, user, 0.0f);
                });
    }
    // Placed after the branches, when an exploded area's state has already become 8.
    if (UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD))
        map->SetAreaSpriteColor();
    return false;
}

// Plays one area's explosion, reports its effect on the local player, clears its items and corpses
// and finally releases its map objects. The waiting area skips the blast, the sound, the marker
// and the damage, but its contents are removed like those of any other area. Nothing happens
// without a local player.
void GameScene::ExplodeDropArea(unsigned char zone)
{
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    UserInfor* me = UserInfoManager::MyClient;
    if (areas == nullptr || me == nullptr || areas->count(zone) == 0)
        return;
    Cloud::MapData::BattleRoyalArea& area = areas->at(zone);
    const pf::Box3 mine = ModelBox(*me);
    if (zone != kWaitingZone)
    {
        if (pf::Billboard* board = area.m_pBillBoard)
        {
            if (auto* blast = static_cast<pf::Action*>(board->getUserData()))
            {
                // The action stays stored on the board and can be used again, so it is stopped
                // first. A blast that is still running would otherwise be started a second time on
                // the same node.
                board->stopAction(blast);
                board->runAction(blast);
            }
            board->setVisible(true);
        }
        if (area.m_bSoundPlaying)
        {
            GameSoundMgr::s_inst.StopEffect(area.m_uSoundId);
            area.m_uSoundId = 0;
            area.m_bSoundPlaying = false;
        }
        const MyClientData* settings = Common::GetMyClientData();
        // The model's place is preferred because it can differ from the stored position; the
        // position serves when there is no model.
        const pf::Float3 from = me->pCharModel != nullptr ? me->pCharModel->getPosition3D() : me->vPosition;
        const pf::Float3 d = from - area.m_vCenter;
        // One sound for explosions close together.
        if (!(settings != nullptr && settings->bEffectOff) && d.lengthSquared() < kExplosionSoundRange &&
            !Cloud::GameData::GetIsForGeneralPurposeInBattleRoyal())
        {
            // The flag holds back further explosion sounds for 2 seconds. When one message blows
            // up two areas, the first sets the flag and plays, and the second finds it set and
            // stays silent.
            Cloud::GameData::SetIsForGeneralPurposeInBattleRoyal(true);
            Korvanta::Util::Gfx::DoWithDelay(
                this, kExplosionSoundGuardSeconds,
                [] { Cloud::GameData::SetIsForGeneralPurposeInBattleRoyal(false); });
            // Kept: the name is longer than a string holds in place.
            static const std::string sound(kExplosionSound);
            GameSoundMgr::s_inst.Play2D(sound, 1.0f);
        }
        if (area.m_pMarker != nullptr)
            area.m_pMarker->setVisible(false);
        // Box is tested against box, so a player who only reaches into the area with part of the
        // model is hit as well.
        if (area.m_aabbArea.intersects(mine))
        {
            if (me->btUserType == kBotUser)
                SystemPacketSend::AIUserDamageFromExplosionAreaOnBattleRoyalMode(*me, zone, mine.center());
            else
                SystemPacketSend::UserDamageFromExplosionAreaOnBattleRoyalMode(*me, zone, mine.center());
        }
    }
    // The list is a member reused between explosions, so it is emptied first. Otherwise items of
    // the previous area would be reported again, above all when there is no item manager to fill
    // it.
    m_vecDropAreaItems.clear();
    if (ItemManager* items = Cloud::GameData::GetItemManager())
        items->DestroyItemsByZoneExplosion(zone, area.m_aabbArea, m_vecDropAreaItems);
    SystemPacketSend::RemoveAllItemsFromAreaDropOnBattleRoyalMode(m_vecDropAreaItems);
    if (CEntityObjectMgr* entities = CEntityObjectMgr::m_pThis)
        entities->DestroyCharCorpseInZone(area.m_aabbArea);
    area.m_byState = kAreaReleased;
    // Comes last because the release deletes the area's map objects. The area's own entry stays in
    // the map, with its state and an empty object list.
    ReleaseDropDownArea(zone);
}

// Takes an area's objects out of each place that points to them and then deletes them. The order
// matters: disable, find the slot, clean the lists and the grid, detach the scene nodes, delete. A
// second call for the same area finds an empty list and does nothing.
void GameScene::ReleaseDropDownArea(unsigned char area)
{
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    const auto found = areas->find(area);
    if (found == areas->end())
        return;
    std::vector<MapObject*>& objects = found->second.m_vecMapObject;
    if (objects.empty())
        return;
    // RemoveDisabled recognises the objects by this flag, so it has to be cleared on all of them
    // before the lists are walked.
    for (MapObject* object : objects)
        if (object != nullptr)
            object->m_bEnable = false;

    // Looked up while the lists still hold the objects. Once they have been removed, the search
    // would fall back to the current map, which may be the wrong one.
    const unsigned char slot = SlotHolding(objects);
    RemoveDisabled(Cloud::MapData::GetMapObjects(slot));
    RemoveDisabled(Cloud::MapData::GetMapCollisionObjects(slot));
    // The floor list holds the same records: none may outlive them there.
    RemoveDisabled(Cloud::MapData::GetMapBaseObjects(slot));
    // Runs while the disabled objects still exist, so the grid is not cleaned with pointers to
    // deleted records.
    if (GridMap* grid = Cloud::MapData::GetGridMap(slot))
        grid->clearInVailds();

    std::map<int, Sprite3DMerged*>* merged = Cloud::MapData::GetMerge3DPtrMap(slot);
    for (MapObject* object : objects)
    {
        if (object == nullptr)
            continue;
        if (Sprite3DMergeExtend* model = object->m_pSpr3d)
        {
            // Objects can share a merged batch. The first one detaches the batch and erases its
            // entry, and the others then find no entry and skip this step. A negative group means
            // the model belongs to no batch.
            if (merged != nullptr && model->m_nMergeGroup >= 0)
            {
                const auto batch = merged->find(model->m_nMergeGroup);
                if (batch != merged->end())
                {
                    if (batch->second != nullptr)
                        batch->second->removeFromParent();
                    merged->erase(batch);
                }
            }
            model->removeFromParent();
        }
        if (pf::SceneNode* placed = object->m_pEffect)
        {
            // The placed list stores the node's pointer, so the entry goes before the node is
            // detached, which may destroy it.
            if (CPList* list = Cloud::MapData::GetMapPlacedObjects(slot))
            {
                __Position at = list->Find(placed);
                if (at)
                    list->RemoveAt(at);
            }
            placed->removeFromParent();
        }
        // The area's vector owns its objects. By now the lists above no longer refer to this one,
        // and clearing the vector after the loop drops the last dangling pointers.
        delete object;
    }
    objects.clear();
}

// Builds the whole drop-in as actions started together on the model, all timed by the four camera
// clip lengths. With lengths of 1, 2, 1.5 and 1 seconds, the take-off effect plays at 2.35, the
// user is put on the target at 3.175, the landing effect plays at 4.175, the motion is reset at
// 4.675 and the flight ends at 5.675.
void GameScene::BeginMoveBettleRoyalRespawnPos(const pf::Float3& target, UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::ModelNode* model = user->pCharModel;
    const bool mine = user == UserInfoManager::MyClient;
    // The delayed steps keep this number and not the pointer, since the user may be gone by the
    // time they run.
    const unsigned int seq = user->uUserSeq;
    const pf::Float3 start = user->vPosition;
    float a[4];
    for (int i = 0; i < 4; ++i)
        a[i] = ClipSeconds(kCameraModels[i]);

    // The trail models ride the body for the rest of the battle.
    pf::ModelNode* effects[2] = {};
    pf::BoneSocket* bone = model->getAttachNode(kEffectBone);
    for (int i = 0; i < 2; ++i)
    {
        pf::ModelNode* effect = pf::ModelNode::create(kEffectModels[i]);
        if (effect == nullptr)
            continue;
        effect->setCameraMask(kEffectCameraMask);
        if (pf::MeshPart* part = effect->getMeshByName(kEffectNodes[i]))
            part->setLightMask(0);
        // The action is only stored here. It is started later by the sequence that waits for the
        // first camera clip to end.
        if (pf::Clip3D* clip = pf::Clip3D::create(kEffectModels[i], kFlightClip))
            effect->setUserObject(Animate3DExtends::create(clip));
        if (bone != nullptr)
            bone->addChild(effect);
        effects[i] = effect;
    }

    // The character's own flight.
    pf::Sequence* flight =
        pf::Sequence::create({pf::Delay::create(a[0]), PlayClip(kFlightModels[0]),
                              pf::Delay::create(kFlightPause), PlayClip(kFlightModels[1])});
    if (pf::SceneNode* companion = model->getChildByTag(kTagModelCompanion))
    {
        companion->stopAllActions();
        // An action runs on one node at a time, so the companion gets its own copy, made before
        // the original joins the body's parallel below.
        pf::Action* copy = flight->clone();
        copy->setTag(kTagDropInFlight);
        companion->runAction(copy);
    }

    // Landing and the end of the flight; each step looks the user up again.
    auto land = [this, seq, target, mine]
    {
        UserInfor* found = FindUser(seq);
        if (found == nullptr)
            return;
        // Runs before the new position is stored.
        if (mine)
            PrepareDropInLanding(*found);
        found->vPosition = target;
        if (found->pCharModel != nullptr)
            found->pCharModel->setPosition3D(target);
        // Any launch left from before the flight is cancelled, so it cannot push the user away
        // from the target after landing.
        found->vLaunchVelocity = pf::Float3();
        found->bLaunch = false;
    };
    auto rest = [this, seq]
    {
        if (UserInfor* found = FindUser(seq))
            OnMotionNone(found);
    };
    auto finish = [this, seq, mine]
    {
        UserInfor* found = FindUser(seq);
        if (found == nullptr)
            return;
        if (mine)
            UpdatePossibleAttack();
        OffMotion(found, kMotionDropIn);
        if (mine)
            OpenBattleRoyalHelpPopupUI();
    };
    // The landing is timed by the camera clips, not by the body's flight clips, so it falls
    // together with the camera's cut and the wipe.
    std::vector<pf::TimedAction*> steps = {pf::Delay::create(a[0] + a[1] + kFlightPause),
                                           pf::Call::create(land), pf::Delay::create(a[2]),
                                           pf::Call::create(rest)};
    steps.push_back(pf::Delay::create(a[3]));
    steps.push_back(pf::Call::create(finish));
    pf::Sequence* timeline = pf::Sequence::create(steps);

    if (mine)
    {
        pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
        if (pf::SceneNode* rig = Cloud::CameraData::GetCameraAnimationNode();
            rig != nullptr && camera != nullptr)
        {
            std::vector<pf::TimedAction*> path;
            for (int i = 0; i < 4; ++i)
            {
                // The pause sits between the second and third clips, as in the body's flight. A
                // clip that cannot be loaded adds nothing here and also has a length of 0 in the
                // timeline, so both stay in step.
                if (i == 2)
                    path.push_back(pf::Delay::create(kFlightPause));
                pf::Clip3D* clip = pf::Clip3D::create(kCameraModels[i], kFlightClip);
                if (CameraAnimate3D* fly =
                        clip != nullptr ? CameraAnimate3D::create(clip, camera, model) : nullptr)
                    path.push_back(fly);
            }
            rig->runAction(pf::Sequence::create(path));
        }
        // getFov() is read now, before the first change runs, so the last step returns to the view
        // the player had. The three parts together last exactly as long as the timeline.
        if (camera != nullptr)
            camera->runAction(pf::Sequence::create({CameraActionFovTo::create(a[0], kFlightFov),
                                                    pf::Delay::create(a[1] + kFlightPause + a[2]),
                                                    CameraActionFovTo::create(a[3], camera->getFov())}));
        if (pf::ColorLayer* wipe = Cloud::GameData::GetBattleRoyalFadeInOutLayer())
        {
            const float height = pf::Stage::Get().getVisibleSize().height;
            wipe->stopAllActions();
            // The wipe waits one screen height up, comes down during the pause and reaches its
            // place at a[0] + a[1] + 0.175, the moment the user is moved to the target. It then
            // goes back up and is hidden.
            wipe->runAction(pf::Sequence::create(
                {pf::Show::create(), pf::MoveTo::create(0.0f, pf::Float2(0.0f, height)),
                 pf::Delay::create(a[0] + a[1]), pf::MoveTo::create(kFlightPause, pf::Float2(0.0f, 0.0f)),
                 pf::MoveTo::create(kFlightPause, pf::Float2(0.0f, height)), pf::Hide::create()}));
        }
    }

    pf::Sequence* takeOff =
        pf::Sequence::create({pf::Delay::create(a[0] + kTakeOffDelay),
                              pf::Call::create(
                                  [start, mine]
                                  {
                                      PlayFlipBook(kTakeOffAtlas, LayoutConstants::DropIn::kTakeOffFrames,
                                                   LayoutConstants::DropIn::kTakeOffPivot, kTakeOffFrames,
                                                   kTakeOffFrameSeconds, start);
                                      if (mine)
                                          GameSoundMgr::s_inst.Play(kTakeOffSound, start, kFlightSoundRange);
                                  })});
    pf::Sequence* landing =
        pf::Sequence::create({pf::Delay::create(a[0] + a[1] + kFlightPause + kLandingDelay),
                              pf::Call::create(
                                  [this, seq, target, mine]
                                  {
                                      PlayFlipBook(kLandingAtlas, LayoutConstants::DropIn::kLandingFrames,
                                                   LayoutConstants::DropIn::kLandingPivot, kLandingFrames,
                                                   kLandingFrameSeconds, target);
                                      // Attacks spare a user for a while after its spawn time.
                                      if (UserInfor* found = FindUser(seq))
                                          found->fSpawnTime = Cloud::GameData::GetGameTime();
                                      if (mine)
                                          GameSoundMgr::s_inst.Play(kLandingSound, target, kFlightSoundRange);
                                  })});

    OnMotion(user, kMotionDropIn, false, 0.0f);
    std::vector<pf::TimedAction*> together = {flight, timeline, takeOff, landing};
    for (pf::ModelNode* effect : effects)
    {
        if (effect == nullptr)
            continue;
        // The reference keeps the effect alive until its sequence is gone, even if it was never
        // attached because the bone is missing.
        pf::Ref<pf::ModelNode> held(effect);
        together.push_back(pf::Sequence::create(
            {pf::Delay::create(a[0]), pf::Call::create(
                                          [held]
                                          {
                                              auto* play = dynamic_cast<pf::Action*>(held->getUserObject());
                                              if (play == nullptr)
                                                  return;
                                              held->stopAction(play);
                                              held->runAction(play);
                                          })}));
    }
    // Comes after OnMotion, so whatever is still running on the model by then cannot play over the
    // flight.
    model->stopAllActions();
    pf::Parallel* all = pf::Parallel::create(together);
    // The landing and finishing steps are part of this tagged action. Stopping it early also stops
    // the step that clears the drop-in motion.
    all->setTag(kTagDropInFlight);
    model->runAction(all);
}

// Called by the local player's landing step. A partner in another grid cell, such as (4, 8)
// against (4, 7), is marked as not visible; one in the same cell keeps the value it had.
void GameScene::PrepareDropInLanding(UserInfor& me)
{
    // The partner out of the local player's cell is no longer in sight.
    if (UserInfor* mate = FindUser(Cloud::GameData::GetCustomTeamIndex()); mate != nullptr && mate != &me)
        if (mate->usGridCell[0] != me.usGridCell[0] || mate->usGridCell[1] != me.usGridCell[1])
            mate->bVisible = false;
    if (VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager())
        grid->m_bActive = 1;
}
