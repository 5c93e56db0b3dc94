/*
 * Tells the server which grid cell the local player stands in and applies the server's records of
 * users coming into or leaving sight. Going out, OnUpdatedPosition turns a ground position into a
 * coarse step and then a cell, and sends only when the cell has changed. Coming in, onRecvPacket
 * reads the kind and, for a list, the count, then has OnRecvAppearanceInfor read and apply one
 * record at a time through a shared cursor. Clear leaves both switches at 0, and position updates
 * do nothing until both are non-zero.
 */
#include "Map/VillageGridMgr.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Model3D.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Bits of uState, in the record and in UserInfor alike, so several can be set at once.
enum Motion : unsigned int
{
    kMove = 1,
    kJump = 2,
    kDead = 16,
    kJumpReady = 32,
    kDropIn = 2048,
    kJumpPad = 4096,
};

// One appearance record as it stands on the wire; which fields follow depends on the kind and on
// the motion bits sent.
struct AppearanceRecord
{
    std::uint32_t uUserSeq = 0;
    std::uint32_t uState = 0;
    std::int16_t sHP = 0;
    pf::Float3 vPosition;
    pf::Float3 vFacing;
    float fSenderTime = 0.0f;
    // Read only when kMove is set; the pad fields below need both kJump and kJumpPad, the last two
    // kJump alone.
    float fMoveInput[2] = {};
    pf::Float3 vMoveTarget;
    pf::Float3 vJumpDir;
    float fJumpSpeed = 0.0f;
    float fJumpTime = 0.0f;
    bool bJumpRise = false;
};

// True when the three floats did not fit or name no point on a map (logged): the record ends there.
bool ShortVector(PacketReceiver& reader, pf::Float3& out, const char* data, int& cursor, int length)
{
    // GetDataFromPacket returns true when the data runs out, so the chain stops at the first short
    // read and the position check sees only a complete point.
    return reader.GetDataFromPacket(out.x, data, cursor, length) ||
           reader.GetDataFromPacket(out.y, data, cursor, length) ||
           reader.GetDataFromPacket(out.z, data, cursor, length) ||
           !UtilMap::AcceptPacketPosition(out, static_cast<unsigned char>(data[0]));
}

// True when the whole record was there; the cursor then stands after it.
bool ReadRecord(PacketReceiver& reader, std::uint8_t kind, AppearanceRecord& r, const char* data, int& cursor,
                int length)
{
    if (reader.GetDataFromPacket(r.uUserSeq, data, cursor, length))
        return false;
    // Other kinds carry nothing but the user number.
    if (kind != VillageGridMgr::kKindInSight)
        return true;
    if (reader.GetDataFromPacket(r.uState, data, cursor, length) ||
        reader.GetDataFromPacket(r.sHP, data, cursor, length) ||
        ShortVector(reader, r.vPosition, data, cursor, length) ||
        ShortVector(reader, r.vFacing, data, cursor, length) ||
        reader.GetDataFromPacket(r.fSenderTime, data, cursor, length))
        return false;
    // The optional parts have a fixed order: move input, pad data, jump time and rise. Reading
    // them otherwise would shift the fields after them and the next record of a list.
    if ((r.uState & kMove) != 0 && (reader.GetDataFromPacket(r.fMoveInput[0], data, cursor, length) ||
                                    reader.GetDataFromPacket(r.fMoveInput[1], data, cursor, length)))
        return false;
    if ((r.uState & kJump) == 0)
        return true;
    if ((r.uState & kJumpPad) != 0 && (ShortVector(reader, r.vMoveTarget, data, cursor, length) ||
                                       ShortVector(reader, r.vJumpDir, data, cursor, length) ||
                                       reader.GetDataFromPacket(r.fJumpSpeed, data, cursor, length)))
        return false;
    return !reader.GetDataFromPacket(r.fJumpTime, data, cursor, length) &&
           !reader.GetDataFromPacket(r.bJumpRise, data, cursor, length);
}

// A position component cut toward zero; below zero (or not a number) counts as 0.
int GroundIndex(float v)
{
    // Written as a negated comparison because every comparison with NaN is false, so NaN ends up
    // here too.
    if (!(v > 0.0f))
        return 0;
    // This is the largest float below 2^31; casting anything larger to int would be undefined.
    if (v >= 2147483520.0f)
        return 2147483520;
    return static_cast<int>(v);
}

void ApplyInSight(GameScene& scene, UserInfor& user, const AppearanceRecord& r)
{
    // Running motions are ended while the old bits still tell which ones they are; the assignment
    // below overwrites them.
    if ((user.uState & kDropIn) == 0)
    {
        for (const Motion motion : {kJump, kMove, kJumpReady})
            if ((user.uState & motion) != 0)
                scene.OffMotion(&user, motion);
    }
    const bool droppingIn = (r.uState & kDropIn) != 0;
    // A user dropping in is stored with state 0, so later tests for the record's optional fields
    // look at r.uState, not user.uState.
    user.uState = droppingIn ? 0 : r.uState;
    if (user.sHP != r.sHP)
    {
        user.sHP = r.sHP;
        scene.ResetHPUI(0, &user);
    }
    // During a push the stored position and its correction are left alone; the model is still
    // moved to the record's position.
    if (user.vPushVelocity == pf::Float3{})
    {
        user.vPosition = r.vPosition;
        user.vPosCorrection = pf::Float3{};
        user.bPosCorrection = false;
    }
    if (user.pCharModel != nullptr)
        user.pCharModel->setPosition3D(r.vPosition);
    UtilCharSprite::ApplyRotation(&user, r.vFacing);
    user.fServerTimeStamp = r.fSenderTime;
    if ((r.uState & kMove) != 0)
    {
        user.fMoveInput[0] = r.fMoveInput[0];
        user.fMoveInput[1] = r.fMoveInput[1];
    }
    if ((r.uState & kJump) != 0)
    {
        if ((r.uState & kJumpPad) != 0)
        {
            user.vMoveTarget = r.vMoveTarget;
            user.vLaunchVelocity = r.vJumpDir;
            user.fLaunchValue = r.fJumpSpeed;
        }
        user.fAirTime = r.fJumpTime;
        user.bLaunch = r.bJumpRise;
    }
    // The values above are stored for a user dropping in, but no motion starts.
    if (droppingIn)
        return;
    if ((user.uState & kJump) != 0)
        scene.OnMotion(&user, kJump);
    if ((user.uState & kMove) != 0)
        scene.OnMotion(&user, kMove);
    if ((user.uState & kJumpReady) != 0)
        scene.OnMotion(&user, kJumpReady);
    scene.OnMotion(&user, 0);
}

} // namespace

VillageGridMgr* VillageGridMgr::m_pSingleton = nullptr;

VillageGridMgr::VillageGridMgr()
{
    Clear();
    // The first instance registers itself; GetInstance relies on this and does not keep the result
    // of new.
    if (!m_pSingleton)
        m_pSingleton = this;
}

VillageGridMgr::~VillageGridMgr()
{
    if (m_pSingleton == this)
        m_pSingleton = nullptr;
    // A battle still standing when the managers go must not reach the grid through the store.
    if (Cloud::MapData::GetVillageGridManager() == this)
        Cloud::MapData::SetVillageGridManager(nullptr);
}

VillageGridMgr* VillageGridMgr::GetInstance()
{
    if (!m_pSingleton)
        new VillageGridMgr();
    return m_pSingleton;
}

// True means the opcode belongs here, even if the message was cut short; false is returned only
// for other opcodes.
bool VillageGridMgr::onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position)
{
    if (opcode != kOpAppearance && opcode != kOpAppearanceList)
        return false;
    std::uint8_t kind = 0;
    if (GetDataFromPacket(kind, data, position, length))
        return true;
    if (opcode == kOpAppearance)
    {
        OnRecvAppearanceInfor(kind, tag, data, length, opcode, position);
        return true;
    }
    std::uint16_t count = 0;
    if (GetDataFromPacket(count, data, position, length))
        return true;
    // A record cut short leaves the cursor inside it: what follows cannot be read as records.
    for (unsigned int i = 0; i < count; ++i)
        if (!OnRecvAppearanceInfor(kind, tag, data, length, opcode, position))
            break;
    return true;
}

void VillageGridMgr::Clear()
{
    m_bActive = 0;
    m_bEnable = 0;
    m_nCellSize = 0;
    m_nMaxCellX = 0;
    m_nMaxCellZ = 0;
    m_nStepSize = 0;
    m_nLastStepX = 0;
    m_nLastStepZ = 0;
}

void VillageGridMgr::OnUpdatedPosition(float)
{
    if (m_bActive == 0 || m_bEnable == 0 || Cloud::MapData::GetGameScene() == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || Cloud::GameData::GetGameState() != 1)
        return;
    pf::Float3 at = me->vPosition;
    // A dead player in battle royale reports the cell of the user the camera watches, or their own
    // position if there is none.
    if ((me->uState & kDead) != 0 && UtilModeCommon::IsBattleRoyal())
        if (const UserInfor* watched = Cloud::CameraData::GetCameraUserInformation())
            at = watched->vPosition;
    const int x = GroundIndex(at.x);
    const int z = GroundIndex(at.z);

    const std::uint16_t stepX = static_cast<std::uint16_t>(m_nStepSize != 0 ? x / m_nStepSize : 0);
    const std::uint16_t stepZ = static_cast<std::uint16_t>(m_nStepSize != 0 ? z / m_nStepSize : 0);
    // Goes on only when an axis has moved at least two steps since the last report. With a step
    // size of 10 and last step 5, x = 69.9 gives step 6 and stops, while x = 70 gives 7 and
    // passes.
    if (std::abs(stepZ - m_nLastStepZ) <= 1 && std::abs(stepX - m_nLastStepX) <= 1)
        return;

    const int cellX = m_nCellSize != 0 ? x / m_nCellSize : 0;
    const int cellZ = m_nCellSize != 0 ? z / m_nCellSize : 0;
    // The maximum is itself a valid cell: with a maximum of 9, cell 12 becomes 9.
    const auto cx = static_cast<std::uint16_t>(std::min<int>(m_nMaxCellX, cellX));
    const auto cz = static_cast<std::uint16_t>(std::min<int>(m_nMaxCellZ, cellZ));
    // The last steps stay unchanged here, so they always belong to the last report and the
    // distance keeps adding up from there.
    if (cx == me->usGridCell[0] && cz == me->usGridCell[1])
        return;
    me->usGridCell[0] = cx;
    me->usGridCell[1] = cz;
    m_nLastStepX = stepX;
    m_nLastStepZ = stepZ;
    SystemPacketSend::UpdatePositionOnGridCell(*me, cx, cz);
}

// False ends the caller's list loop: there is no scene or local player, or the record could not be
// read whole.
bool VillageGridMgr::OnRecvAppearanceInfor(std::uint8_t kind, int, const char* data, int length, std::uint8_t,
                                           int& cursor)
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    UserInfor* me = UserInfoManager::MyClient;
    if (scene == nullptr || me == nullptr)
        return false;
    AppearanceRecord record;
    if (!ReadRecord(*this, kind, record, data, cursor, length))
        return false;
    // An unknown user's record, or the local player's, is read through so the next one lines up.
    UserInfor* user = scene->FindUser(record.uUserSeq);
    if (user == nullptr || user == me)
        return true;
    user->bVisible = true;
    if (kind == kKindLeaveSight)
    {
        // A dead user stays visible after leaving sight.
        if ((user->uState & kDead) == 0)
            user->bVisible = false;
        return true;
    }
    if (kind == kKindInSight)
        ApplyInSight(*scene, *user, record);
    return true;
}
