// The tutorial's fixed cast: the local player and eight bots under the names the script uses.
#include "Guide/TutorialMgr.h"

#include "Battle/GameScene.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <string>

namespace
{

constexpr unsigned char kPlayerKind = 1;
constexpr unsigned char kBotKind = 2;
constexpr unsigned char kPlayerHero = 7;
constexpr unsigned int kPlayerSeq = 1;
constexpr int kTagNameLabel = 6;
constexpr short kStrongBotHP = 800;

// One bot. The slot is its spawn index and also the key to the exceptions made for single bots in
// CreateCharacters.
struct CastMember
{
    const char* name;
    unsigned char hero;
    unsigned char team;
    unsigned char slot;
    const char* shown;
    unsigned char weapons[3]; // primary, secondary, grenade
};

// Bots 1 to 3 join team 0, the player's own; bots 4 to 8 form team 1.
const CastMember kBots[] = {
    {"bot_01", 3, 0, 1, "", {1, 1, 1}},       {"bot_02", 1, 0, 2, "", {1, 1, 1}},
    {"bot_03", 1, 0, 3, "", {1, 1, 1}},       {"bot_04", 1, 1, 4, "", {1, 1, 1}},
    {"bot_05", 1, 1, 5, "", {1, 1, 1}},       {"bot_06", 1, 1, 6, "Bot_6", {1, 1, 1}},
    {"bot_07", 1, 1, 7, "Bot_7", {24, 1, 1}}, {"bot_08", 1, 1, 8, "Bot_8", {1, 1, 1}},
};

// Cuts the name to fit szNickname, then copies it to the name plate if the model and its label
// exist.
void SetShownName(UserInfor& user, const char* name)
{
    std::snprintf(user.szNickname, sizeof user.szNickname, "%s", name);
    if (user.pCharModel == nullptr)
        return;
    if (pf::SceneNode* plate = user.pCharModel->getChildByTag(GameScene::kTagModelNamePanel))
        if (auto* label = dynamic_cast<pf::Label*>(plate->getChildByTag(kTagNameLabel)))
            label->setString(user.szNickname);
}

void SetWeapons(UserInfor& user, const unsigned char (&weapons)[3])
{
    user.btWeapon1 = weapons[0];
    user.btWeapon2 = weapons[1];
    user.btThrow = weapons[2];
    user.btCurWeaponSlot = 0;
}

} // namespace

void TutorialMgr::CreateCharacters()
{
    if (m_pScene == nullptr)
        return;
    MyClientData* mine = Common::GetMyClientData();
    // AddUser gets the same number below, so the client data and the battle's user agree.
    mine->uUserSeq = kPlayerSeq;
    const unsigned char country = mine->btCountry;

    if (UserInfor* player = m_pScene->AddUser(kPlayerHero, country, kPlayerKind, 0, kPlayerSeq, 0, 0, false))
    {
        SetShownName(*player, "Sarn");
        SetWeapons(*player, {1, 2, 1});
        player->btSpawnIndex = 0;
        UtilChar::UpdateKDA(*player);
        player->sHP = static_cast<short>(player->iMaxHP);
        m_pScene->UpdateChar(player);
        // Written again because SetShownName reaches the plate only through pCharModel: a plate
        // that is there only after UpdateChar still gets its text.
        SetShownName(*player, "Sarn");
        m_pScene->ReSpawn(player, kPlayerHero, 0, 1, false, false, false);
        // Initialize reads MyClient after this method to attach the camera.
        UserInfoManager::MyClient = player;
        m_pScene->ResetHPUI(0, player);
        player->bSmoothDraw = true;
        AddToUserInfoMap("my_character", player);
    }

    unsigned int seq = kPlayerSeq;
    for (const CastMember& member : kBots)
    {
        // A number is used up even when AddUser fails, so the other bots keep theirs: bot_01 has 2
        // and bot_08 has 9.
        UserInfor* bot = m_pScene->AddUser(member.hero, country, kBotKind, 0, ++seq, 0, member.team, false);
        if (bot == nullptr)
            continue;
        SetShownName(*bot, member.shown);
        SetWeapons(*bot, member.weapons);
        // Raised before iMaxHP is copied into sHP, so bot_08 starts with 800 of 800.
        if (member.slot == 8)
            bot->iMaxHP = kStrongBotHP;
        bot->sHP = static_cast<short>(bot->iMaxHP);
        bot->bSmoothDraw = false;
        bot->uState = 0;
        bot->btShotCount[0] = 0;
        bot->btSpareAmmo[0] = 255;
        bot->btSpawnIndex = member.slot;
        m_pScene->UpdateChar(bot);
        SetShownName(*bot, member.shown);
        // Of the bots, bot_01 alone is visible at the start; the rest are set up hidden.
        if (bot->pCharModel != nullptr)
            bot->pCharModel->setVisible(member.slot == 1);
        // Among the bots, just bot_04 and bot_05 have their HP display reset here.
        if (member.slot == 4 || member.slot == 5)
            m_pScene->ResetHPUI(0, bot);
        AddToUserInfoMap(member.name, bot);
    }
}
