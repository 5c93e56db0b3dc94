// Respawn, fall and costume change in the town: the readers of messages 49, 41 and 56 and the
// respawns they lead to.
#include "Town/TownScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/CharStatusCalculator.h"
#include "System/InputManager.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

namespace
{
constexpr const char* kLogTag = "TownScene";
constexpr unsigned char kLastHero = 28;
// A costume change names a hero whose colour variant it stores; the last hero takes none.
constexpr unsigned char kLastCostumeHero = 27;
// The mode value of a town user's maximum HP: none of the battle modes.
constexpr unsigned char kTownHPMode = 17;
// Battle-only attachments hidden on every respawn: a 3D part and a billboard.
constexpr int kTagModelStatus = 2;
constexpr int kTagModelStatusBoard = 13;
constexpr TAG_TOY kPogoToy = static_cast<TAG_TOY>(3);

void ClearLifeFlags(UserInfor& user)
{
    user.bLethalHit = false;
    user.bDeadBodyShown = false;
    user.bIceLocked = false;
}

// The local player's spawn stamps, the start sound and the camera behind it.
void SpawnMine(TownScene& town, UserInfor& user)
{
    const float now = Cloud::GameData::GetGameTime();
    user.fSpawnTime = now;
    user.fRespawnTime = now;
    const MyClientData* account = Common::GetMyClientData();
    const bool effectOff = account != nullptr && account->bEffectOff;
    if (!effectOff && !Cloud::GameData::GetIsTutorial())
        GameSoundMgr::s_inst.Play2D("gogo.ogg", 1.0f);
    town.AttachCamera(&user, true, false);
    town.MyRotation(pf::Float2{0.0f, 0.0f});
}
} // namespace

void TownScene::OnRecvReSpawnPacket(unsigned char, int, const char* data, int length, unsigned char,
                                    int offset)
{
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, offset, length); };
    std::uint32_t seq = 0;
    std::uint8_t unused = 0;
    bool details = false;
    std::uint8_t hero = 0;
    if (!read(seq))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    if (!read(unused) || !read(details) || !read(hero))
        return;
    // The hero indexes the account's 28 hero records: a wrong one is dropped before anything is
    // stored, as the battle's respawn does.
    if (hero > kLastHero)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "respawn of user %u with hero %u dropped",
                                 static_cast<unsigned int>(seq), static_cast<unsigned int>(hero));
        return;
    }
    if (details)
    {
        std::uint32_t exp = 0;
        if (!read(exp))
            return;
        user->uExp = exp;
        user->btGrade = UtilGrade::GetGrade(exp);
        if (!read(user->btMedal))
            return;
        for (unsigned char& costume : user->btCostume)
            if (!read(costume))
                return;
    }
    ReSpawn(user, hero);
}

void TownScene::ReSpawn(UserInfor* user, unsigned char hero, unsigned char, unsigned char, bool, bool, bool)
{
    if (user == nullptr)
        return;
    const bool mine = user == UserInfoManager::MyClient;

    // 1. A clean motion state.
    ClearUserState(user, 0);
    user->bPendingKill = false;

    // 2. A new hero.
    if (hero != 0 && hero <= kLastHero)
    {
        if (mine)
            if (MyClientData* account = Common::GetMyClientData())
            {
                account->btCurrentChar = hero;
                for (int i = 0; i < 5; ++i)
                    account->stRecord[hero - 1].btCostume[i] = user->btCostume[i];
            }
        user->btChar = hero;
        user->iMaxHP = CharStatusCalculator::GetMaxHP(hero, kTownHPMode);
        user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(hero);
        UpdateChar(user);
    }

    // 3. The per-life state and the battle-only attachments.
    user->fAirTime = 0.0f;
    ClearLifeFlags(*user);
    if (pf::ModelNode* model = user->pCharModel)
    {
        if (auto* part = dynamic_cast<pf::ModelNode*>(model->getChildByTag(kTagModelStatus)))
            part->setVisible(false);
        if (auto* board = dynamic_cast<pf::Billboard*>(model->getChildByTag(kTagModelStatusBoard)))
            board->setVisible(false);
    }

    // 4. Full health.
    user->sHP = static_cast<short>(user->iMaxHP);
    user->sBarrier = static_cast<short>(user->iMaxBarrier);
    if (user->pCharModel)
        user->pCharModel->setVisible(true);

    // 5. The local player's view.
    if (!mine)
        return;
    SpawnMine(*this, *user);
    InputManager::SetCursorEnable(false);
    UIEvent::Notify(this, mediator, TownHUDEvent::ChatSettingChanged, {});
}

void TownScene::OnRecvReSpawnInFallPacket(int, const char* data, int length, unsigned char, int offset)
{
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, offset, length); };
    std::uint32_t seq = 0;
    if (!read(seq))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    pf::Float3 position;
    std::uint32_t state = 0;
    if (!read(position.x) || !read(position.y) || !read(position.z) || !read(state))
        return;
    ReSpawnInTown(user, position, state);
}

void TownScene::ReSpawnInTown(UserInfor* user, const pf::Float3& position, unsigned stateBits)
{
    if (user == nullptr)
        return;
    ClearUserState(user, 0);
    ClearLifeFlags(*user);
    user->bPendingKill = false;
    user->fAirTime = 0.0f;
    user->vPosition = position;
    if (user->pCharModel)
    {
        user->pCharModel->setVisible(true);
        user->pCharModel->setPosition3D(position);
    }
    // Written after the motion reset, so the bits stand while the idle clip plays.
    user->uState = stateBits;
    if (user == UserInfoManager::MyClient)
        SpawnMine(*this, *user);
}

void TownScene::OnRecvReSpawnCostumePacket(const char* data, int length, unsigned char, int offset)
{
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, offset, length); };
    std::uint32_t seq = 0;
    std::uint8_t hero = 0;
    std::uint8_t variant = 0;
    if (!read(seq) || !read(hero) || !read(variant))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    // Hero 0 would make the user heroless.
    if (hero == 0 || hero > kLastCostumeHero)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "costume change of user %u with hero %u dropped",
                                 static_cast<unsigned int>(seq), static_cast<unsigned int>(hero));
        return;
    }
    user->btCharTeam[hero] = variant;
    ChangeCharacter(user, hero);

    pf::ModelNode* model = user->pCharModel;
    if (model == nullptr)
        return;
    if (auto* pogo = dynamic_cast<TownToyObject*>(model->getChildByTag(kTagToyBase + kPogoToy)))
    {
        SetOffToyMode(user, kPogoToy);
        if (user == UserInfoManager::MyClient)
        {
            // The ownership test owns no toy for a current hero outside 1-28.
            pogo->LockIcon(kPogoToy, TownToyObject::IsPogoStickOwned());
            UIEvent::Notify(this, mediator, TownHUDEvent::JumpingStickIcon, {pf::Variant(false)});
        }
    }
    unsigned char costumes[5] = {};
    for (unsigned char& costume : costumes)
        if (!read(costume))
            return;
    for (unsigned char& v : user->btCostumeVariant)
        if (!read(v))
            return;
    ReSpawnCostume(user, costumes);
}

void TownScene::ReSpawnCostume(UserInfor* user, const unsigned char costumes[5])
{
    if (user == nullptr)
        return;
    ClearUserState(user, 0);
    for (int i = 0; i < 5; ++i)
        user->btCostume[i] = costumes[i];
    UpdateCostumeSpr(user);
}
