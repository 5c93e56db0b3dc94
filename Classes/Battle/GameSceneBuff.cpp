// The battle's buff messages (94, 95) and the notice strip they announce map buffs in.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/Cooker_MaxBarrierBuff.h"
#include "Hero/Cooker_MoveSpeedBuff.h"
#include "Hero/MushSlowDebuff.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UI/Game/CountdownBuff.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilMath.h"

#include "pf/Model3D.h"

#include <string>

namespace
{
constexpr unsigned char kBuffGameState = 1;
constexpr unsigned char kBuffCreate = 1;
constexpr unsigned char kBuffDestroy = 2;
constexpr unsigned char kBuffCancel = 3;
constexpr unsigned char kBuffCountdown = 4;
constexpr unsigned char kBuffMap = 5;
// These values are compared with the target kind byte of an electric buff's message, and user
// targets of the other buffs are stored with the first of them.
constexpr unsigned char kTargetUser = 0;
constexpr unsigned char kTargetEntity = 1;
constexpr unsigned char kPlayerKind = 1;
// The motions an electric hit takes from a player, in this order.
constexpr int kElectricMotions[] = {8, 64, 128, 256, 1, 1024, 16384};
constexpr unsigned char kElectricSkillSound = 17;
constexpr float kElectricHearing = 15000.0f;
constexpr float kSkillHearing = 3600.0f;
constexpr unsigned char kTotemHero = 20;
constexpr float kNoticeSeconds = 5.0f;
constexpr int kTextMoveSpeed = 545;
constexpr int kTextMaxHp = 546;
constexpr int kTextAttackSpeed = 547;

std::string Text(int id)
{
    const char* text = ReferenceManager::Language.GetString(id);
    return text != nullptr ? text : "";
}

// The notice cuts its percentage as the map-buff icon does.
using UtilMath::CutPercent;

// By the user, not the hero alone: the cook's barrier buff the user carries raises it.
void RecomputeMaxBarrier(UserInfor& user)
{
    // Call this after the user's buffs have changed; before that the result would still reflect
    // the old set.
    user.iMaxBarrier = CharStatusCalculator::GetMaxBarrier(user);
}
} // namespace

// Returns the buff with this id, creating it if needed, so a repeated create message does not make
// a second one. A buff that already exists keeps its owner and value, and the arguments are
// ignored. The result is null without a manager or when creation fails.
CBuff* GameScene::FindOrCreateBuff(unsigned int id, unsigned int owner, unsigned int value, unsigned int kind)
{
    CBuffManager* buffs = CBuffManager::m_pThis;
    if (buffs == nullptr)
        return nullptr;
    if (CBuff* buff = buffs->FindBuff(id))
        return buff;
    CBuff* buff = buffs->CreateBuff(id, kind);
    if (buff == nullptr)
        return nullptr;
    // Owner, value and scene are set before the buff is handed back, because the callers go on to
    // Setup().
    buff->SetOwnerUserSeq(owner);
    buff->SetCreateValue(value);
    buff->SetGameScene(this);
    return buff;
}

// Handles one buff message: a sub-command byte, a 32-bit id and then fields that depend on the
// sub-command and, for a create, on the type of buff. A failed read ends the handling at once.
// Messages outside game state 1 are ignored.
void GameScene::ProcessBuffInfo(int /*tag*/, const char* data, int length, unsigned char /*opcode*/,
                                int& cursor)
{
    if (Cloud::GameData::GetGameState() != kBuffGameState)
        return;
    std::uint8_t sub = 0;
    std::uint32_t id = 0;
    if (GetDataFromPacket(sub, data, cursor, length) || GetDataFromPacket(id, data, cursor, length))
        return;
    CBuffManager* buffs = CBuffManager::m_pThis;
    if (buffs == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    const float now = Cloud::GameData::GetGameTime();

    switch (sub)
    {
    case kBuffCreate:
    {
        std::uint32_t owner = 0;
        std::uint32_t value = 0;
        std::uint32_t kind = 0;
        if (GetDataFromPacket(owner, data, cursor, length) ||
            GetDataFromPacket(value, data, cursor, length) || GetDataFromPacket(kind, data, cursor, length))
            return;
        CBuff* buff = FindOrCreateBuff(id, owner, value, kind);
        if (buff == nullptr)
            return;
        // The branch follows the type of the buff itself, which is known to exist here.
        // ProcessAllBuffInfo has to use the kind from the message, since its buff may be null.
        switch (buff->GetBuffType())
        {
        case BUFF_TYPE_WHEELLEG_SPEED_UP:
        {
            std::int32_t count = 0;
            if (GetDataFromPacket(count, data, cursor, length))
                return;
            // A sequence number that belongs to no known user is still read, so the next one is
            // taken from the right place. A negative count runs no pass.
            for (std::int32_t i = 0; i < count; ++i)
            {
                std::uint32_t seq = 0;
                if (GetDataFromPacket(seq, data, cursor, length))
                    return;
                if (UserInfor* user = FindUser(seq))
                {
                    // The link is kept on both sides: the user holds the buff's id and the buff
                    // holds the user's number. Destroying the buff later erases the id from the
                    // users.
                    user->setBuffId.insert(id);
                    buff->AddTargetUserSeq(seq);
                }
            }
            // Setup waits until all targets have been added, so it starts with the full list.
            if (auto* speed = dynamic_cast<CWheellegSpeedUpBuff*>(buff))
                speed->Setup();
            break;
        }
        case BUFF_TYPE_STIM_PACK:
            if (auto* stim = dynamic_cast<ChooChooStimPackBuff*>(buff))
                stim->OnCreatedFromServer();
            break;
        case BUFF_TYPE_ELECTRIC_DEBUFF:
        {
            std::uint8_t targetKind = 0;
            std::uint32_t targetId = 0;
            if (GetDataFromPacket(targetKind, data, cursor, length) ||
                GetDataFromPacket(targetId, data, cursor, length))
                return;
            buff->SetTarget(targetKind, targetId);
            // Stays zero when the target is unknown or its box is empty, and the zero then means
            // that there is no place to play the sound at.
            pf::Float3 spark;
            if (targetKind == kTargetUser)
            {
                if (UserInfor* user = FindUser(targetId))
                {
                    user->setBuffId.insert(id);
                    user->fElectricHitTime = now;
                    if (user->btUserType == kPlayerKind)
                    {
                        // Runs while the user's motions are still on; the loop below then switches
                        // them off. Only players get this, not bots.
                        ElectricDebuffToUserSkill(user, buff);
                        for (int motion : kElectricMotions)
                            OffMotion(user, motion);
                    }
                    spark = user->vPosition;
                }
            }
            else if (targetKind == kTargetEntity && CEntityObjectMgr::m_pThis != nullptr)
            {
                if (CEntityObject* object = CEntityObjectMgr::m_pThis->FindEntityObject(targetId))
                {
                    object->SetElectricHitTime(now);
                    const pf::Box3 box = object->GetAABB();
                    if (!box.isEmpty())
                        spark = box.center();
                }
            }
            if (!spark.isZero() && !Cloud::GameData::GetIsPlayElectricSound())
            {
                // The flag limits electric hits to one sound in 1.5 seconds. After a hit at 10.0
                // the sound plays at 10.2 and the flag falls at 11.5, so a hit at 11.0 is silent
                // and one at 12.0 is heard. The place is captured by value because the target may
                // be gone when the sound starts.
                Cloud::GameData::SetIsPlayElectricSound(true);
                scheduleOnce([](float) { Cloud::GameData::SetIsPlayElectricSound(false); }, 1.5f,
                             "ElectricSoundFlag");
                scheduleOnce(
                    [spark](float)
                    { GameSoundMgr::s_inst.PlaySkillS(kElectricSkillSound, spark, kElectricHearing); },
                    0.2f, "ElectricSound");
            }
            // The owner is taken from the buff and not from the message, since an existing buff
            // keeps the owner it was created with. An owner who is not found counts as team 0.
            const UserInfor* buffOwner = FindUser(buff->GetOwnerUserSeq());
            if (auto* electric = dynamic_cast<CElectricDeBuff*>(buff))
            {
                electric->SetOwnerTeam(buffOwner != nullptr ? buffOwner->btTeam : 0);
                electric->Setup();
            }
            break;
        }
        case BUFF_TYPE_TOTEM_SLOW_DEBUFF:
        {
            std::uint32_t target = 0;
            if (GetDataFromPacket(target, data, cursor, length))
                return;
            // For an unknown target the buff remains but gets neither a target nor a Setup. The
            // sound is for the local player's own slowdown only.
            if (UserInfor* user = FindUser(target))
            {
                user->setBuffId.insert(id);
                buff->SetTarget(kTargetUser, target);
                if (auto* slow = dynamic_cast<CTotemSlowDebuff*>(buff))
                    slow->Setup(user->pCharModel);
                if (user == me)
                    GameSoundMgr::s_inst.PlaySkillF(kTotemHero, user->vPosition, kSkillHearing);
            }
            break;
        }
        case BUFF_TYPE_DAMAGE_REDUCTION:
            // This buff has no target field in the message: the user who owns it is the one who
            // carries it.
            if (UserInfor* user = FindUser(buff->GetOwnerUserSeq()))
                user->setBuffId.insert(id);
            break;
        case BUFF_TYPE_COOKER_MOVE_SPEED:
        {
            std::uint32_t target = 0;
            if (GetDataFromPacket(target, data, cursor, length))
                return;
            if (UserInfor* user = FindUser(target))
            {
                user->setBuffId.insert(id);
                buff->SetTarget(kTargetUser, target);
                if (auto* speed = dynamic_cast<Cooker_MoveSpeedBuff*>(buff))
                    speed->Setup();
                GameSoundMgr::s_inst.PlaySkillS(*user, user->vPosition, kSkillHearing);
            }
            break;
        }
        case BUFF_TYPE_COOKER_MAX_BARRIER:
        {
            std::uint32_t target = 0;
            if (GetDataFromPacket(target, data, cursor, length))
                return;
            if (UserInfor* user = FindUser(target))
            {
                buff->SetTarget(kTargetUser, target);
                if (auto* barrier = dynamic_cast<Cooker_MaxBarrierBuff*>(buff))
                    barrier->Setup();
                // The id goes into the user's set before the maximum is computed, because the
                // computation looks at the buffs the user carries. The display is refreshed after
                // that, so it shows the raised value.
                user->setBuffId.insert(id);
                RecomputeMaxBarrier(*user);
                ResetHPUI(0, user);
                // Only the local player's recharge is reported from here.
                if (user == me)
                    SystemPacketSend::BarrierRecharge(*user);
                GameSoundMgr::s_inst.PlaySkillS(*user, user->vPosition, kSkillHearing);
            }
            break;
        }
        case BUFF_TYPE_MUSH_SLOW_DEBUFF:
        {
            std::uint32_t target = 0;
            if (GetDataFromPacket(target, data, cursor, length))
                return;
            if (UserInfor* user = FindUser(target))
            {
                bool flag = false;
                user->setBuffId.insert(id);
                if (GetDataFromPacket(flag, data, cursor, length))
                    return;
                buff->SetTarget(kTargetUser, target);
                if (auto* slow = dynamic_cast<MushSlowDebuff*>(buff))
                {
                    // The ramp choice is handed over before Setup, which starts the effect with
                    // it.
                    slow->SetRamp(flag);
                    slow->Setup(user->pCharModel);
                }
            }
            break;
        }
        default:
            break;
        }
        return;
    }
    case kBuffDestroy:
    {
        CBuff* buff = buffs->FindBuff(id);
        if (buff == nullptr)
            return;
        // The id is erased from all users first, so nobody still lists the buff when it is
        // destroyed.
        if (Manager::User() != nullptr)
            Manager::User()->ForEach([id](UserInfor& user) { user.setBuffId.erase(id); });
        // Owner and type are copied out now because the buff must not be used after DestroyBuff,
        // yet both are needed below.
        const std::uint32_t owner = buff->GetOwnerUserSeq();
        const EBuffType kind = buff->GetBuffType();
        buffs->DestroyBuff(buff);
        if (kind == BUFF_TYPE_COOKER_MAX_BARRIER)
            if (UserInfor* user = FindUser(owner))
                RecomputeMaxBarrier(*user);
        return;
    }
    case kBuffCancel:
    {
        std::uint32_t seq = 0;
        if (GetDataFromPacket(seq, data, cursor, length))
            return;
        UserInfor* user = FindUser(seq);
        // The cancel destroys a barrier buff, so its kind is taken first: the raise must still come off.
        const CBuff* buff = buffs->FindBuff(id);
        const bool barrier = buff != nullptr && buff->GetBuffType() == BUFF_TYPE_COOKER_MAX_BARRIER;
        buffs->CancelBuffFromUser(user, id);
        if (user != nullptr && barrier)
        {
            // Computed after the cancel, so the maximum no longer includes the buff; the display
            // then follows the lower value.
            RecomputeMaxBarrier(*user);
            ResetHPUI(0, user);
        }
        return;
    }
    case kBuffCountdown:
        // The id field does not name a buff here; its value is passed on as the countdown's
        // number.
        UI::CountdownBuff::Create(*this, static_cast<int>(id));
        return;
    case kBuffMap:
    {
        // The id field carries the type of map buff, which is why it is compared with the type
        // constants below. With no buff or another type, the text stays empty.
        CBuff* buff = CreateMapBuff(id);
        std::string text;
        if (buff != nullptr)
        {
            // A rate is a factor, so 1 is taken off to get the gain: 1.25 is announced as 25
            // percent.
            if (id == BUFF_TYPE_MAP_MAX_HP)
                text = UtilLanguage::Format(Text(kTextMaxHp),
                                            CutPercent((buff->GetMaxHpRate() - 1.0f) * 100.0f));
            else if (id == BUFF_TYPE_MAP_MOVE_SPEED)
                text = UtilLanguage::Format(Text(kTextMoveSpeed),
                                            CutPercent((buff->GetMoveSpeedRate() - 1.0f) * 100.0f));
            else if (id == BUFF_TYPE_MAP_ATTACK_SPEED)
            {
                // The slot is checked against 2 before it indexes the weapon table. Without a
                // local player or a weapon, type 0 is used to ask for the rate.
                const StWeaponData* weapon =
                    me != nullptr && me->btCurWeaponSlot < 2 ? me->pWeaponData[me->btCurWeaponSlot] : nullptr;
                // This rate works the other way round from the two above: a smaller value means
                // faster attacks. A rate of 0.5 gives 1 / 0.5 * 100 - 100 = 100 percent, and a
                // rate of 1 gives 0.
                const float rate = buff->GetAttackSpeedRate(
                    static_cast<eWeaponDataType>(weapon != nullptr ? weapon->m_byWeaponType : 0));
                // A rate of 0 would divide by zero: it counts as no change.
                const float percent = rate > 0.0f ? (1.0f / rate) * 100.0f - 100.0f : 0.0f;
                text = UtilLanguage::Format(Text(kTextAttackSpeed), CutPercent(percent));
            }
        }
        ShowNoticeStrip(text, kNoticeSeconds);
        return;
    }
    default:
        return;
    }
}

// Applies a whole list of buffs from one message: a count, then for each record four 32-bit values
// and the fields of its kind. The records follow each other without a separator, so each branch
// must read all its fields even if it cannot use them. A failed read ends the list, and the
// records before it stay applied. Unlike a single create, this plays no sounds.
void GameScene::ProcessAllBuffInfo(int /*tag*/, const char* data, int length, unsigned char /*opcode*/,
                                   int& cursor)
{
    if (Cloud::GameData::GetGameState() != kBuffGameState)
        return;
    std::uint32_t count = 0;
    if (GetDataFromPacket(count, data, cursor, length))
        return;
    UserInfor* me = UserInfoManager::MyClient;
    const float now = Cloud::GameData::GetGameTime();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint32_t id = 0;
        std::uint32_t owner = 0;
        std::uint32_t value = 0;
        std::uint32_t kind = 0;
        if (GetDataFromPacket(id, data, cursor, length) || GetDataFromPacket(owner, data, cursor, length) ||
            GetDataFromPacket(value, data, cursor, length) || GetDataFromPacket(kind, data, cursor, length))
            return;
        // Without the buff the record's fields are still read, and nothing is applied.
        CBuff* buff = FindOrCreateBuff(id, owner, value, kind);
        switch (kind)
        {
        case BUFF_TYPE_WHEELLEG_SPEED_UP:
        {
            std::int32_t users = 0;
            if (GetDataFromPacket(users, data, cursor, length))
                return;
            for (std::int32_t u = 0; u < users; ++u)
            {
                std::uint32_t seq = 0;
                if (GetDataFromPacket(seq, data, cursor, length))
                    return;
                UserInfor* user = FindUser(seq);
                // The check comes after the read, so a missing buff or user does not leave the
                // cursor in the middle of the record.
                if (buff != nullptr && user != nullptr)
                {
                    user->setBuffId.insert(id);
                    buff->AddTargetUserSeq(seq);
                }
            }
            // A dynamic_cast of a null pointer gives null, so this also covers the case without a
            // buff.
            if (auto* speed = dynamic_cast<CWheellegSpeedUpBuff*>(buff))
                speed->Setup();
            break;
        }
        case BUFF_TYPE_STIM_PACK:
            if (auto* stim = dynamic_cast<ChooChooStimPackBuff*>(buff))
                stim->OnCreatedFromServer();
            break;
        case BUFF_TYPE_ELECTRIC_DEBUFF:
        {
            std::uint8_t targetKind = 0;
            std::uint32_t targetId = 0;
            if (GetDataFromPacket(targetKind, data, cursor, length) ||
                GetDataFromPacket(targetId, data, cursor, length))
                return;
            // Leaves only after both target fields have been read; an earlier exit would make the
            // next record start inside this one.
            if (buff == nullptr)
                break;
            buff->SetTarget(targetKind, targetId);
            if (targetKind == kTargetUser)
            {
                if (UserInfor* user = FindUser(targetId))
                {
                    user->setBuffId.insert(id);
                    user->fElectricHitTime = now;
                    // The motions are switched off as for a fresh hit, but
                    // ElectricDebuffToUserSkill is not called for a buff that comes with the list.
                    if (user->btUserType == kPlayerKind)
                        for (int motion : kElectricMotions)
                            OffMotion(user, motion);
                }
            }
            else if (targetKind == kTargetEntity && CEntityObjectMgr::m_pThis != nullptr)
            {
                if (CEntityObject* object = CEntityObjectMgr::m_pThis->FindEntityObject(targetId))
                    object->SetElectricHitTime(now);
            }
            if (auto* electric = dynamic_cast<CElectricDeBuff*>(buff))
            {
                const UserInfor* buffOwner = FindUser(owner);
                electric->SetOwnerTeam(buffOwner != nullptr ? buffOwner->btTeam : 0);
                electric->Setup();
            }
            break;
        }
        case BUFF_TYPE_DAMAGE_REDUCTION:
            if (buff != nullptr)
                if (UserInfor* user = FindUser(owner))
                    user->setBuffId.insert(id);
            break;
        case BUFF_TYPE_COOKER_MOVE_SPEED:
        {
            std::uint32_t target = 0;
            if (GetDataFromPacket(target, data, cursor, length))
                return;
            UserInfor* user = FindUser(target);
            // The target has already been read, so skipping the rest here leaves the cursor at the
            // next record.
            if (buff != nullptr && user != nullptr)
            {
                user->setBuffId.insert(id);
                buff->SetTarget(kTargetUser, target);
                if (auto* speed = dynamic_cast<Cooker_MoveSpeedBuff*>(buff))
                    speed->Setup();
            }
            break;
        }
        case BUFF_TYPE_COOKER_MAX_BARRIER:
        {
            std::uint32_t target = 0;
            if (GetDataFromPacket(target, data, cursor, length))
                return;
            if (buff == nullptr)
                break;
            if (UserInfor* user = FindUser(target))
            {
                // As in the single create, the id must be in the set before the maximum barrier is
                // computed.
                user->setBuffId.insert(id);
                buff->SetTarget(kTargetUser, target);
                RecomputeMaxBarrier(*user);
                ResetHPUI(0, user);
                if (auto* barrier = dynamic_cast<Cooker_MaxBarrierBuff*>(buff))
                    barrier->Setup();
                if (user == me)
                    SystemPacketSend::BarrierRecharge(*user);
            }
            else
                ResetHPUI(0, nullptr);
            break;
        }
        default:
            break;
        }
    }
}

void GameScene::ShowNoticeStrip(const std::string& text, float seconds)
{
    // The one notice window at tag 23, shared with the modes' notices.
    Mode::ShowNotice(this, seconds, text);
}
