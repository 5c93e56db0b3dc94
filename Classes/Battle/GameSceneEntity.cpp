// The battle's entity-object messages (240, 241, 243, 244) and the tank action (143).
#include "Battle/GameScene.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/BavaSkillObject.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "Hero/MushMushroom.h"
#include "Hero/PlugObject.h"
#include "Hero/SwinyCarrot.h"
#include "Hero/VivellyObject.h"
#include "Map/ColosseumStatueObject.h"
#include "Town/CCharDummy.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

namespace
{
constexpr const char* kLogTag = "GameScene";

// Create, update and list records share one layout after the id. Only a list record lacks the
// acting user's number, and a destroy message ends at the id.
constexpr unsigned char kOpCreate = 240;
constexpr unsigned char kOpUpdate = 241;
constexpr unsigned char kOpDestroy = 243;
constexpr unsigned char kOpList = 244;

// The local player's placed-object ids by kind 1, 3, 4, 6, 8, 9 and 10.
constexpr int kPlacedTurret = 0;
constexpr int kPlacedTrap = 1;
constexpr int kPlacedCarrot = 2;
constexpr int kPlacedTotem = 3;
constexpr int kPlacedDrone = 4;
constexpr int kPlacedTank = 5;
constexpr int kPlacedCookSpot = 6;

constexpr int kMotionSkill = 256;
// State numbers belong to one kind of object: 3 means sprung for a trap but fixed for an ice, so
// these constants must not be swapped or merged.
constexpr unsigned char kTrapSprung = 3;
constexpr unsigned char kIceLost = 4;
constexpr unsigned char kIceFixed = 3;
constexpr unsigned char kPumpCorpse = 1;
constexpr unsigned char kPumpCancelled = 2;
constexpr unsigned char kPumpRetarget = 3;

// Compares pointers, not user numbers. The null test matters when there is no local client: a
// missing user would otherwise equal the null MyClient and count as the local player.
bool IsMe(const UserInfor* user)
{
    return user != nullptr && user == UserInfoManager::MyClient;
}

unsigned int MySeq()
{
    return UserInfoManager::MyClient != nullptr ? UserInfoManager::MyClient->uUserSeq : 0;
}

// Passing null for facing moves the model and leaves its rotation alone. An object without a 3D
// model is skipped.
void PlaceModel(CEntityObject& object, const pf::Float3& position, const pf::Float3* facing)
{
    pf::ModelNode* model = object.GetSprite3D();
    if (model == nullptr)
        return;
    model->setPosition3D(position);
    if (facing != nullptr)
        UtilCharSprite::ApplyRotation(model, facing->normalized());
}
} // namespace

// Picks the team value an object is coloured by. In battle royal btTeam is ignored and the result
// is 1 for a user who passes the IsEquipedArmor check for 2, otherwise 0.
unsigned char GameScene::EntityColorTeam(const UserInfor& user) const
{
    if (UtilModeCommon::IsBattleRoyal())
        return IsEquipedArmor(user, 2) ? 1 : 0;
    return user.btTeam;
}

// Handles one record: reads the header, finds or creates the object, lets ReadEntityTail consume
// the part that depends on the kind, then places the object and sets it up. A true result means
// the cursor stands at the end of this record, which ProcessEntityObjectList relies on to read the
// next one. False means the data ran short or the object could not be made.
bool GameScene::ProcessEntityObjectInfo(int /*tag*/, const char* data, int length, unsigned char opcode,
                                        int& cursor)
{
    std::uint32_t acting = 0;
    std::uint32_t id = 0;
    // GetDataFromPacket returns true when a read fails, so each true here leads to an early exit.
    // For a list record acting stays 0.
    if (opcode != kOpList && GetDataFromPacket(acting, data, cursor, length))
        return false;
    if (GetDataFromPacket(id, data, cursor, length))
        return false;
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    if (registry == nullptr)
        return false;
    CEntityObject* object = registry->FindEntityObject(id);
    UserInfor* me = UserInfoManager::MyClient;

    if (opcode == kOpDestroy)
    {
        // An id that is not registered is no error: the message has been read in full and there is
        // nothing to remove.
        if (object == nullptr)
            return true;
        // The cooldown is reset only for the carrot the local player currently has on record. If
        // the slot holds 57 and entity 58 is destroyed, nothing is reset. This has to run before
        // Destroy because it still reads the type and owner from the object.
        if (object->GetType() == ENTITY_OBJECT_SWINY_CARROT && me != nullptr &&
            object->GetOwnerUserSeq() == me->uUserSeq && me->uPlacedObjectId[kPlacedCarrot] == id &&
            Cloud::CharData::GetStartSkill())
            ResetCoolTime(true);
        // The owner is looked up through the tank, so the skill motion is switched off while the
        // tank can still be asked for it.
        if (object->GetType() == ENTITY_OBJECT_VIVELLY_TANK)
            if (UserInfor* owner = FindUser(object->GetOwnerUserSeq()))
                OffMotion(owner, kMotionSkill);
        object->Destroy();
        return true;
    }

    std::uint32_t owner = 0;
    std::uint8_t kindByte = 0;
    std::int16_t hp = 0;
    float value[6] = {};
    if (GetDataFromPacket(owner, data, cursor, length) || GetDataFromPacket(kindByte, data, cursor, length) ||
        GetDataFromPacket(hp, data, cursor, length))
        return false;
    for (float& v : value)
        if (GetDataFromPacket(v, data, cursor, length))
            return false;
    // The six floats are two vectors in wire order: values 0 to 2 are the position and 3 to 5 the
    // facing.
    const pf::Float3 position{value[0], value[1], value[2]};
    const pf::Float3 facing{value[3], value[4], value[5]};
    // The tail is chosen by this byte, even for an object that already exists. If the byte
    // disagrees with the object's real class, the casts in ReadEntityTail notice it and leave the
    // object's own settings alone.
    const auto kind = static_cast<EEntityObjectType>(kindByte);

    bool isNew = false;
    if (object == nullptr)
    {
        object = registry->CreateEntityObject(id, kind, Cloud::MapData::GetLayer());
        if (object == nullptr)
        {
            // The tail's size depends on the kind: nothing after this record can be read.
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "entity %u of kind %u not created", id,
                                     static_cast<unsigned int>(kindByte));
            return false;
        }
        // A tank takes its owner number straight from the record, so it has one even when FindUser
        // knows no such user. Other kinds start with the local client as send user and get their
        // owner in the tail.
        if (kind == ENTITY_OBJECT_VIVELLY_TANK)
            object->SetOwnerUserSeq(owner);
        else
            object->SetSendUser(me);
        object->SetGameScene(this);
        isNew = true;
    }
    // Applied to new and known objects alike, and before the tail, where several kinds create
    // their HP display.
    object->SetHP(hp);

    bool placedAtUser = false;
    if (!ReadEntityTail(object, kind, isNew, FindUser(owner), acting, position, facing, data, length, cursor,
                        placedAtUser))
        return false;

    // Create and list records always carry a position to apply. An update is applied only if
    // someone else caused it: with a local number of 12, an update from 15 moves the object and
    // one from 12 leaves it where the local game has it.
    const bool move = opcode == kOpCreate || opcode == kOpList || (opcode == kOpUpdate && acting != MySeq());
    // A carrot gets its start position and heading through its own tail data, and a dummy may
    // already stand at its user. An ice is moved without a rotation because its direction goes
    // through SetDir.
    if (move && !placedAtUser && kind != ENTITY_OBJECT_SWINY_CARROT && kind != ENTITY_OBJECT_ICEBANG_SARN)
        PlaceModel(*object, position, kind == ENTITY_OBJECT_BEBE_ICE ? nullptr : &facing);
    // Runs last, so a new object already has the owner, team, info and place that its record
    // supplied.
    if (isNew)
        object->Setup();
    return true;
}

// Each case reads its bytes before it checks the object's class, so a mismatched or ownerless
// object still leaves the cursor at the end of the record. False is returned only for data that
// ran short. Kinds that reach the default have no tail.
bool GameScene::ReadEntityTail(CEntityObject* object, EEntityObjectType kind, bool isNew, UserInfor* owner,
                               unsigned int actingSeq, const pf::Float3& position, const pf::Float3& facing,
                               const char* data, int length, int& cursor, bool& placedAtUser)
{
    const std::uint32_t id = object->GetEntityId();
    const bool ownerIsMe = IsMe(owner);
    // True once at most for an object that gets its owner this way: it must be new, still without
    // an owner, and its owner must be a known user. Later records for the same id then skip the
    // one-time work such as CreateHPUI.
    const bool claim = isNew && object->GetOwnerUserSeq() == 0 && owner != nullptr;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    switch (kind)
    {
    case ENTITY_OBJECT_KAROG_TURRET:
    {
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        auto* turret = dynamic_cast<CKarogTurret*>(object);
        if (turret == nullptr)
            return true;
        if (claim)
        {
            turret->SetOwnerUserSeq(owner->uUserSeq);
            turret->SetTeam(EntityColorTeam(*owner));
            turret->CreateHPUI();
            turret->SetMaterialOnTeam();
            // Only the local player's slot is filled. Other players' turrets are registered but
            // not remembered on their users.
            if (ownerIsMe)
                owner->uPlacedObjectId[kPlacedTurret] = id;
        }
        turret->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_CHAR_DUMMY:
    {
        std::uint8_t costume[5] = {};
        std::uint8_t hero = 0;
        bool playDeath = false;
        // All five bytes must be read to keep the cursor in step, though only the first three are
        // passed on to the dummy.
        for (std::uint8_t& item : costume)
            if (GetDataFromPacket(item, data, cursor, length))
                return false;
        if (GetDataFromPacket(hero, data, cursor, length) ||
            GetDataFromPacket(playDeath, data, cursor, length))
            return false;
        auto* dummy = dynamic_cast<CCharDummy*>(object);
        // A dummy is dressed and placed once. Further records for it are only read past.
        if (dummy == nullptr || !isNew)
            return true;
        dummy->SetDummyInfo(CharDummyInfo{hero, costume[0], costume[1], costume[2], 0, 0});
        dummy->SetUpDeadChar();
        if (playDeath)
            dummy->PlayDeadAction();
        // The dummy takes the place of the acting user's model, which is hidden. Without such a
        // user or model, placedAtUser stays false and the caller uses the record's position
        // instead.
        UserInfor* acting = FindUser(actingSeq);
        if (acting != nullptr && acting->pCharModel != nullptr)
        {
            acting->pCharModel->setVisible(false);
            // The model's local negative Z axis in world space. An unrotated model gives (0, 0,
            // -1), and one turned half round about Y gives (0, 0, 1). PlaceModel normalizes it, so
            // scaling does no harm.
            const pf::Float3 back =
                acting->pCharModel->getNodeToWorldTransform().transformVector(pf::Float3{0.0f, 0.0f, -1.0f});
            PlaceModel(*dummy, acting->vPosition, &back);
            placedAtUser = true;
        }
        UserInfor* me = UserInfoManager::MyClient;
        // Concerns a local player who is pumping at the user this dummy stands for. A cancelled
        // pump is ended. A retarget pump becomes a corpse pump and its target changes from a user
        // number to an entity id, for example from user 15 to dummy 900.
        if (me != nullptr && me->bPumping && me->uCorpsePumpTarget == actingSeq)
        {
            if (me->btCorpsePumpKind == kPumpCancelled)
                CancleCorpsePump(me);
            else if (me->btCorpsePumpKind == kPumpRetarget)
            {
                me->btCorpsePumpKind = kPumpCorpse;
                me->uCorpsePumpTarget = id;
            }
        }
        return true;
    }
    case ENTITY_OBJECT_PUPU_TRAP:
    {
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        auto* trap = dynamic_cast<CPupuTrap*>(object);
        if (trap == nullptr)
            return true;
        if (claim)
        {
            trap->SetOwnerUserSeq(owner->uUserSeq);
            trap->SetTeam(EntityColorTeam(*owner));
            trap->CreateHPUI();
            if (ownerIsMe)
                owner->uPlacedObjectId[kPlacedTrap] = id;
        }
        // Sprung is final: once a trap is in state 3, a later record with another state is
        // ignored.
        if (trap->GetState() != kTrapSprung)
            trap->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_SWINY_CARROT:
    {
        float info[7] = {};
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        for (float& v : info)
            if (GetDataFromPacket(v, data, cursor, length))
                return false;
        auto* carrot = dynamic_cast<SwinyCarrot*>(object);
        if (carrot == nullptr)
            return true;
        // The seven floats are the velocity, the start position and the heading, in that order.
        // They are used only when the carrot is claimed, so later records change just its state
        // and HP.
        if (claim)
        {
            carrot->SetOwnerUserSeq(owner->uUserSeq);
            STSwinyInfo swiny;
            swiny.fVelocity[0] = info[0];
            swiny.fVelocity[1] = info[1];
            swiny.fVelocity[2] = info[2];
            swiny.fStartPos[0] = info[3];
            swiny.fStartPos[1] = info[4];
            swiny.fStartPos[2] = info[5];
            swiny.fHeading = info[6];
            EntityObjectInfo record;
            record.SetSwinyInfo(swiny);
            carrot->SetObjectInfo(record);
            if (ownerIsMe)
                owner->uPlacedObjectId[kPlacedCarrot] = id;
        }
        carrot->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_ICEBANG_SARN:
    {
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        // The byte is stored before the caller runs Setup on the new object. For a known object it
        // is read and dropped.
        if (isNew)
        {
            EntityObjectInfo record;
            record.SetFirstByte(a);
            object->SetObjectInfo(record);
        }
        return true;
    }
    case ENTITY_OBJECT_MAGO_TOTEM:
    {
        if (GetDataFromPacket(a, data, cursor, length) || GetDataFromPacket(b, data, cursor, length))
            return false;
        auto* totem = dynamic_cast<CMagoTotem*>(object);
        if (totem == nullptr)
            return true;
        if (claim)
        {
            totem->SetOwnerUserSeq(owner->uUserSeq);
            // The totem does not use EntityColorTeam, so the battle royal armor rule does not
            // apply to it. Its team is cCustomTeam when custom teams are on and btTeam otherwise.
            const bool custom = Cloud::GameData::GetIsUseCustomTeam();
            totem->SetCustomTeamMode(custom);
            totem->SetTeam(custom ? static_cast<unsigned char>(owner->cCustomTeam) : owner->btTeam);
            totem->SetTotem(b);
            if (ownerIsMe)
                owner->uPlacedObjectId[kPlacedTotem] = id;
        }
        totem->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_PLUG_DRONE:
    {
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        auto* drone = dynamic_cast<PlugObject*>(object);
        if (drone == nullptr)
            return true;
        if (claim)
        {
            drone->SetOwnerUserSeq(owner->uUserSeq);
            drone->SetTeam(EntityColorTeam(*owner));
            drone->CreateHPUI();
            drone->SetMaterialOnTeam();
            if (ownerIsMe)
                owner->uPlacedObjectId[kPlacedDrone] = id;
        }
        drone->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_VIVELLY_TANK:
    {
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        auto* tank = dynamic_cast<VivellyObject*>(object);
        if (tank == nullptr)
            return true;
        // claim would not work here, since the caller has already given a new tank its owner. The
        // block therefore runs on each record with a known owner, and the id is stored on that
        // owner, whoever it is, not just on the local player.
        if (owner != nullptr)
        {
            tank->SetOwnerUserSeq(owner->uUserSeq);
            tank->SetTeam(EntityColorTeam(*owner));
            tank->CreateHPUI();
            tank->SetVisibleMesh(true);
            owner->uPlacedObjectId[kPlacedTank] = id;
        }
        tank->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_COOKER_SKILL:
    {
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        auto* spot = dynamic_cast<CookerSkillObject*>(object);
        if (spot == nullptr)
            return true;
        if (owner != nullptr)
        {
            if (ownerIsMe)
                owner->uPlacedObjectId[kPlacedCookSpot] = id;
            spot->SetOwnerUserSeq(owner->uUserSeq);
            spot->SetTeam(EntityColorTeam(*owner));
        }
        spot->SetState(a);
        return true;
    }
    case ENTITY_OBJECT_COOK:
    {
        if (GetDataFromPacket(a, data, cursor, length) || GetDataFromPacket(b, data, cursor, length))
            return false;
        auto* food = dynamic_cast<CookObject*>(object);
        if (food == nullptr)
            return true;
        if (owner != nullptr)
        {
            // Food ids go into a collection instead of a single slot, so one player can have
            // several at a time.
            if (ownerIsMe)
                owner->setCookObjectId.insert(static_cast<int>(id));
            food->SetOwnerUserSeq(owner->uUserSeq);
            food->SetTeam(EntityColorTeam(*owner));
        }
        // The local player's own food keeps its local state; the byte from the record counts only
        // for food of others.
        if (!ownerIsMe)
            food->SetState(static_cast<unsigned char>(a));
        if (isNew)
        {
            food->SetCookType(static_cast<unsigned char>(b));
            food->ResetResources();
        }
        return true;
    }
    case ENTITY_OBJECT_BAVA_SKILL:
    {
        // This kind has no tail bytes, so the cursor does not move here. Owner and team are
        // written again on each record.
        auto* area = dynamic_cast<BavaSkillObject*>(object);
        if (area != nullptr && owner != nullptr)
        {
            if (ownerIsMe)
                owner->uStoneObjectId = id;
            area->SetOwnerUserSeq(owner->uUserSeq);
            area->SetTeam(EntityColorTeam(*owner));
        }
        return true;
    }
    case ENTITY_OBJECT_MUSH_MUSHROOM:
    {
        bool grown = false;
        if (GetDataFromPacket(a, data, cursor, length))
            return false;
        // The flag is part of every new object's record, whoever owns it.
        if (isNew && GetDataFromPacket(grown, data, cursor, length))
            return false;
        auto* mushroom = dynamic_cast<MushMushroom*>(object);
        if (mushroom == nullptr)
            return true;
        if (!ownerIsMe)
            mushroom->SetState(a);
        if (owner != nullptr)
        {
            // Only a new mushroom that is not yet grown is remembered, and only for the local
            // player. One that arrives already grown still gets its owner and team below.
            if (isNew && !grown && ownerIsMe)
                owner->setMushroomId.insert(static_cast<int>(id));
            mushroom->SetOwnerUserSeq(owner->uUserSeq);
            mushroom->SetTeam(EntityColorTeam(*owner));
        }
        return true;
    }
    case ENTITY_OBJECT_BEBE_ICE:
    {
        float v = 0.0f;
        if (GetDataFromPacket(a, data, cursor, length) || GetDataFromPacket(v, data, cursor, length))
            return false;
        auto* ice = dynamic_cast<BebeIceObject*>(object);
        if (ice == nullptr)
            return true;
        if (owner != nullptr)
            ice->SetTeam(EntityColorTeam(*owner));
        else
            ice->ChangeState(kIceLost);
        if (isNew)
        {
            // The record's facing is used here alone, since the caller places an ice without a
            // rotation.
            ice->SetDir(facing);
            if (owner != nullptr)
            {
                ice->SetOwnerUserSeq(owner->uUserSeq);
                ice->SetTeam(EntityColorTeam(*owner));
                if (ownerIsMe)
                    owner->uIceObjectId = id;
            }
        }
        // For the local player's own ice the state and speed in the record are read but not
        // applied.
        if (!ownerIsMe)
        {
            ice->ChangeState(a);
            ice->SetSpeed(v);
            PlaceModel(*ice, position, nullptr);
        }
        // Tests the state the ice ended up in, not the byte just read, so it also covers the local
        // player's own ice whose state was left alone.
        if (ice->GetState() == kIceFixed)
            ice->OnFixState();
        return true;
    }
    case ENTITY_OBJECT_COLOSSEUM_STATUE:
    {
        // Read by hand: a record may end before either byte.
        const unsigned char index = cursor < length ? static_cast<unsigned char>(data[cursor++]) : 0;
        // A missing byte counts as 0 and the cursor never passes the end. With length 40 and the
        // cursor at 39, the index is read and destroyed is false.
        const unsigned char destroyed = cursor < length ? static_cast<unsigned char>(data[cursor++]) : 0;
        if (auto* statue = dynamic_cast<ColosseumStatueObject*>(object))
            statue->Setup(index, destroyed != 0);
        return true;
    }
    default:
        return true;
    }
}

void GameScene::ProcessEntityObjectList(int tag, const char* data, int length, unsigned char opcode,
                                        int& cursor)
{
    std::uint32_t count = 0;
    if (GetDataFromPacket(count, data, cursor, length))
        return;
    // Records follow each other with no length field, so one failure ends the loop. With a count
    // of 3, a failure at the second logs record 2 of 3, while a failure at the last is not logged
    // because nothing was lost after it.
    for (std::uint32_t i = 0; i < count; ++i)
        if (!ProcessEntityObjectInfo(tag, data, length, opcode, cursor))
        {
            // A short record leaves nothing to read after it.
            if (i + 1 < count)
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                         "entity list ends at record %u of %u", i + 1, count);
            break;
        }
    // Also runs after a list that broke off early, but not when the count itself could not be
    // read.
    OpenInGameHelpPopupUI();
}

void GameScene::TankAction(int /*tag*/, const char* data, int length, unsigned char /*opcode*/, int& cursor)
{
    std::uint8_t action = 0;
    std::uint32_t userSeq = 0;
    std::uint32_t tankId = 0;
    if (GetDataFromPacket(action, data, cursor, length) || GetDataFromPacket(userSeq, data, cursor, length) ||
        GetDataFromPacket(tankId, data, cursor, length))
        return;
    // The local player's own action is not replayed. The cursor then stays just behind the tank
    // id, with the vectors unread.
    if (userSeq == MySeq())
        return;
    UserInfor* user = FindUser(userSeq);
    if (user == nullptr)
        return;
    // All five vectors are read before anything is assigned, so a message that ends early leaves
    // the user untouched. They are the position, the skill target, the aim direction and the two
    // arguments for Shoot.
    pf::Float3 group[5];
    for (pf::Float3& v : group)
        if (GetDataFromPacket(v.x, data, cursor, length) || GetDataFromPacket(v.y, data, cursor, length) ||
            GetDataFromPacket(v.z, data, cursor, length))
            return;
    user->vPosition = group[0];
    user->vSkillTarget = group[1];
    user->vSkillAimDir = group[2];
    auto* tank = CEntityObjectMgr::m_pThis != nullptr
                     ? dynamic_cast<VivellyObject*>(CEntityObjectMgr::m_pThis->FindEntityObject(tankId))
                     : nullptr;
    // The user's position and aim have been updated by now, even if the tank is not known here or
    // the id belongs to another class.
    if (tank == nullptr)
        return;
    // Action 1 fires and action 2 damages the tank. Any other value changes only the user's
    // position and aim set above.
    if (action == 1)
    {
        // Stopping or gliding there is the movement's; both end at the position.
        user->vMoveTarget = group[0];
        user->fSkillHoldStart = Cloud::GameData::GetGameTime();
        // The second vector serves as a direction here, and its height is dropped so the character
        // turns without tilting: (3, 2, 4) becomes (3, 0, 4).
        UtilCharSprite::ApplyRotation(user->pCharModel, pf::Float3{group[1].x, 0.0f, group[1].z});
        tank->Shoot(group[3], group[4]);
    }
    else if (action == 2)
        tank->Damage();
}
