// The offline server's answers on the game modes' objectives: bottle, cans, snails, targets and the freeze
// timer. It only reports from the modes' state; the readers apply.
#include "Network/SystemOfflinePacket.h"

#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacketWriter.h"
#include "UtilFunction/UtilChar.h"

namespace SystemOfflinePacket
{

namespace
{

using namespace Out;

constexpr short kSnailHpCap = 2500;
// Snail and target ids on the wire: snail 0 is -2, snail 1 is -1, the targets -3.
constexpr std::int32_t kSnailId[2] = {-2, -1};
constexpr std::int32_t kTargetId = -3;
constexpr unsigned char kTrapHit = 21;
constexpr int kFillStep = 600;
constexpr int kFillFull = 5999;

// Team 0 attacks snail 1 and any other team value attacks snail 0. OwnSnail is the exact opposite,
// so the two must be changed together.
unsigned char AttackedSnail(unsigned char team)
{
    return team == 0 ? 1 : 0;
}

unsigned char OwnSnail(unsigned char team)
{
    return team == 0 ? 0 : 1;
}

// Limits the HP to 0-2500 before narrowing to short: 2600 becomes 2500 and -40 becomes 0. The
// lower limit matters to SnailMessage, which reports destruction only when the HP is exactly 0.
short CappedSnailHp(int hp)
{
    if (hp > kSnailHpCap - 1)
        return kSnailHpCap;
    return static_cast<short>(hp < 0 ? 0 : hp);
}

// Does not send: HitSnail may still have to append the hit value, so each caller finishes the
// message itself. The negative snail id goes out as unsigned, so -2 is written as 4294967294.
void SnailMessage(unsigned char hitType, unsigned char snail, std::uint32_t userSeq, short hp,
                  const pf::Float3& point)
{
    U8(252);
    U8(hitType);
    U32(static_cast<std::uint32_t>(kSnailId[snail]));
    U32(userSeq);
    Bool(hp == 0);
    I16(hp);
    F3(point);
}

// The flag for team 1 is written before the one for team 0, and the reader depends on that order.
void BottleTouched(const UserInfor& user)
{
    U8(50);
    U8(IsInBottleCheckTeamUsers(1, user));
    U8(IsInBottleCheckTeamUsers(0, user));
    U32(user.uUserSeq);
    U8(user.bPumping ? 1 : 0);
    Send();
}

// Shares opcode 50 with BottleTouched but sends 0 for both team flags and adds two bytes at the
// end, a 1 and the value.
void CanTaken(const UserInfor& user, unsigned char value)
{
    U8(50);
    U8(0);
    U8(0);
    U32(user.uUserSeq);
    U8(user.bPumping ? 1 : 0);
    U8(1);
    U8(value);
    Send();
}

bool TargetIndexValid(unsigned char index, const char* function)
{
    return index < Mode::kTargetCount || Refuse(function, "target index outside 0-6");
}

} // namespace

// The user's own team is worked out afresh from the pumping flags of the registered users, while
// the other team's answer comes from the assault mode's stored state. Without a user registry, the
// own team counts as not pumping.
unsigned char IsInBottleCheckTeamUsers(unsigned char team, const UserInfor& user)
{
    if (team != user.btTeam)
        return Mode::Mgr::GetAssault()->IsInBottle(team);
    unsigned char pumping = 0;
    if (const UserInfoManager* users = Users("IsInBottleCheckTeamUsers"))
        users->ForEach(
            [&](UserInfor& other)
            {
                if (other.btTeam == team && other.bPumping)
                    pumping = 1;
            });
    return pumping;
}

void IsTouchedBottleOnAssaultMode(const UserInfor& user)
{
    BottleTouched(user);
}

void ItTouchedBottleOnAssaultModeFromAiUser(const UserInfor& bot)
{
    BottleTouched(bot);
}

// One shared value runs both ways: team 0 pushes it up and team 1 down. Only local copies change
// here; the new fill and points take effect through the message. Other team values send the
// current state unchanged.
void IncompleteFillBottleOnAssaultMode(const UserInfor& user)
{
    int fill = Mode::Mgr::GetAssault()->GetFillValue();
    unsigned char sarn = Cloud::GameData::GetSarnPoint();
    unsigned char tormo = Cloud::GameData::GetTormoPoint();
    if (user.btTeam == 0)
    {
        fill += kFillStep;
        // Starting from 0, the ninth step gives 5400 and the tenth 6000, which exceeds 5999: the
        // fill returns to 0 and the team gains a point. Team 1 mirrors this at -6000.
        if (fill > kFillFull)
        {
            fill = 0;
            ++sarn;
        }
    }
    else if (user.btTeam == 1)
    {
        fill -= kFillStep;
        if (fill < -kFillFull)
        {
            fill = 0;
            ++tormo;
        }
    }
    U8(51);
    U8(0);
    I32(fill);
    U8(sarn);
    U8(tormo);
    Send();
}

void IsHasSarnCanOnCaptureTheSarnMode(const UserInfor& user, unsigned char value)
{
    CanTaken(user, value);
}

void IsHasSarnCanOnCaptureTheSarnModeFromAiUser(const UserInfor& bot, unsigned char value)
{
    CanTaken(bot, value);
}

void SnailReStartOnEscortMode()
{
    U8(106);
    Send();
}

// Both arguments are ignored; the points are read from the game data at the time of sending.
void SnailArriveOnEscortMode(int /*a*/, int /*b*/)
{
    U8(107);
    U8(0);
    U8(0);
    I32(Cloud::GameData::GetSnailSarnPoint());
    I32(Cloud::GameData::GetSnailTormoPoint());
    Send();
}

void HitSnail(const UserInfor& attacker, unsigned char hitType, const pf::Float3& hitPoint, short damage,
              float hitValue)
{
    const unsigned char snail = AttackedSnail(attacker.btTeam);
    const short hp = CappedSnailHp(Mode::Mgr::GetEscort()->GetSnailHp(snail) - damage);
    SnailMessage(hitType, snail, attacker.uUserSeq, hp, hitPoint);
    if (hitType == 1 || hitType == 2)
        F32(hitValue);
    Send();
}

void HitSnailFromAiUser(const UserInfor& bot, unsigned char hitType, const pf::Float3& hitPoint, short damage,
                        float hitValue)
{
    HitSnail(bot, hitType, hitPoint, damage, hitValue);
}

// The amount is subtracted as in HitSnail, so healing needs a negative amount: HP 2400 with -200
// gives 2600, which is capped to 2500. No hit value is appended, whatever the hit type.
void HealSnail(const UserInfor& healer, unsigned char hitType, const pf::Float3& hitPoint, short amount)
{
    const unsigned char snail = OwnSnail(healer.btTeam);
    const short hp = CappedSnailHp(Mode::Mgr::GetEscort()->GetSnailHp(snail) - amount);
    SnailMessage(hitType, snail, healer.uUserSeq, hp, hitPoint);
    Send();
}

// There is no attacking user to name, so the snail is chosen by the team passed in and the local
// player is reported as the attacker.
void HitSnailFromPuPuTrap(unsigned char team, const pf::Float3& hitPoint, short damage)
{
    const unsigned char snail = AttackedSnail(team);
    // The trap path has no upper cap.
    int hp = Mode::Mgr::GetEscort()->GetSnailHp(snail) - damage;
    if (hp < 0)
        hp = 0;
    SnailMessage(kTrapHit, snail, UtilChar::GetSafeMyUserSequence(), static_cast<short>(hp), hitPoint);
    Send();
}

void HitKillDevilTarget(const UserInfor& attacker, unsigned char hitType, unsigned char targetIndex,
                        const pf::Float3& hitPoint, short damage, float hitValue)
{
    if (!TargetIndexValid(targetIndex, "HitKillDevilTarget"))
        return;
    const Mode::KillDevil* mode = Mode::Mgr::GetKillDevil();
    // Despite its name, the result is used as the HP left after the damage: 0 or less means
    // destroyed, anything above is sent as the remaining HP.
    const int rest = mode->GetTargetDamage(targetIndex, damage);
    const bool destroyed = rest <= 0;
    U8(252);
    U8(hitType);
    U32(static_cast<std::uint32_t>(kTargetId));
    U32(attacker.uUserSeq);
    Bool(destroyed);
    U8(targetIndex);
    // A next respawn point is calculated only for a destroyed target; 255 fills the field for one
    // that survives, so the layout stays the same up to the hit point.
    U8(destroyed ? mode->CalculateNextRespawnPoint(targetIndex) : 255);
    I16(static_cast<short>(destroyed ? 0 : rest));
    F3(hitPoint);
    if (hitType == 1 || hitType == 2)
        F32(hitValue);
    // The message grows by one number only when a target of kind 0 or 1 is destroyed: 3 for kind 0
    // and 1 for kind 1. Other kinds add nothing.
    if (destroyed)
    {
        const unsigned char kind = mode->GetTargetTypeOffline(targetIndex);
        if (kind == 0)
            I32(3);
        else if (kind == 1)
            I32(1);
    }
    Send();
}

void HitKillDevilTargetFromAiUser(const UserInfor& bot, unsigned char hitType, unsigned char targetIndex,
                                  const pf::Float3& hitPoint, short damage, float hitValue)
{
    HitKillDevilTarget(bot, hitType, targetIndex, hitPoint, damage, hitValue);
}

void KillDevilTargetActiveOnKillDevilMode(unsigned char targetIndex)
{
    if (!TargetIndexValid(targetIndex, "KillDevilTargetActiveOnKillDevilMode"))
        return;
    U8(254);
    U8(targetIndex);
    U8(1);
    Send();
}

// Besides ending the target's active phase, the message already names the point where it appears
// next.
void KillDevilTargetActiveEndOnKillDevilMode(unsigned char targetIndex)
{
    if (!TargetIndexValid(targetIndex, "KillDevilTargetActiveEndOnKillDevilMode"))
        return;
    U8(255);
    U8(103);
    U8(targetIndex);
    U8(Mode::Mgr::GetKillDevil()->CalculateNextRespawnPoint(targetIndex));
    Send();
}

// Writes only a fragment, with neither opcode nor Send: the caller must have started the message
// and must finish it. The set is passed on by non-const reference, so the generator can update it
// between calls.
void SendTargetInformationOnKillDevilMode(unsigned char kind, std::set<unsigned char>& points)
{
    U8(kind);
    U8(RandomGenerateTargetSpawnPoint(points));
    I16(200);
}

void TimeOverIceOnIceBangMode(const UserInfor& user)
{
    U8(192);
    U8(2);
    U32(user.uUserSeq);
    Send();
}

} // namespace SystemOfflinePacket
