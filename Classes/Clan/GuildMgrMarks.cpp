// Clan marks: the custom-mark cache kept in the settings store, mark requests, the image nodes of
// every screen that shows a clan, and the mark reports.
#include "Clan/GuildMgr.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLogTag = "GuildMgr";
// The value under this key is the text list of clan ids that have a stored mark. loadGuildMarkData
// needs it to find the images, since the store is asked for a mark by its exact key.
constexpr const char* kMarkListKey = "GMN";
constexpr const char* kReportPrefix = "ReportedGuildByMe_";
constexpr int kMarkSide = 32;
// A custom mark is 32 by 32 at four bytes a pixel, so 32 * 32 * 4 = 4096. Change it together with
// kMarkSide, or every image fails the length check.
constexpr std::size_t kMarkBytes = 4096;
// The built-in mark drawn in place of the real one for a clan the local player has reported.
constexpr unsigned char kReportedMark = 1;
constexpr int kDefaultMarkCount = 20;
constexpr int kAlertZOrder = 20200;
constexpr int kLangMarkChangeFailed = 33;
constexpr int kMarkChangeMode = 18;

// Builds the store key of one clan's entry: prefix "GM" holds the image and "GV" its version, so
// clan 12 gives "GM12" and "GV12".
std::string MarkKey(const char* prefix, unsigned int clanNo)
{
    char key[32];
    // The id is printed as signed, so 4294967295 becomes "GM-1". Saving and loading share this
    // form; printing it unsigned would lose the marks already stored for ids above 2147483647.
    std::snprintf(key, sizeof key, "%s%d", prefix, static_cast<int>(clanNo));
    return key;
}

// Returns null for missing data or a length other than 4096, so callers test the result before
// they retain it. The new texture is not retained here; that is left to the caller that keeps it.
pf::Texture* MakeMarkTexture(const std::uint8_t* data, std::size_t length)
{
    if (data == nullptr || length != kMarkBytes)
        return nullptr;
    return pf::Texture::createWithData(data, length, kMarkSide, kMarkSide);
}

pf::Rect2 CustomMarkRect()
{
    return pf::Rect2(0.0f, 0.0f, static_cast<float>(kMarkSide), static_cast<float>(kMarkSide));
}

// A built-in mark into the node, made when null.
void SetDefaultMark(unsigned char mark, pf::ImageNode*& image)
{
    const pf::Rect2 rect = getDefaultGuildMarkImageRect(mark);
    if (image == nullptr)
    {
        image = pf::ImageNode::create(GuildMgr::kMarkSheet, rect);
        return;
    }
    image->setTexture(GuildMgr::kMarkSheet);
    image->setTextureRect(rect);
}
} // namespace

// Restores the cache in two passes: the id list is parsed into m_listSaveMark first, then the
// image and version of each listed clan are fetched and turned into a texture.
void GuildMgr::loadGuildMarkData()
{
    pf::Prefs& prefs = pf::Prefs::Get();
    const pf::Prefs::Bytes list = prefs.GetBytes(kMarkListKey);
    const std::string text(list.begin(), list.end());
    std::size_t start = 0;
    // The bound includes text.size() because a saved list ends in a comma. For "12,7," start goes
    // 0, 3, 5, then 6, and the last part is empty and skipped. An empty list makes one such pass.
    while (start <= text.size())
    {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        // Only whole decimal 32-bit ids name a stored mark.
        char* rest = nullptr;
        // On overflow strtoull returns its largest value, which the range test below rejects. It
        // also accepts a leading sign and negates after a minus, so signs are tested for
        // separately.
        const unsigned long long id = std::strtoull(part.c_str(), &rest, 10);
        if (*rest != '\0' || part[0] == '-' || part[0] == '+' || id > 0xFFFFFFFFull)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "stored mark list: skipped \"%s\"",
                                     part.c_str());
            continue;
        }
        AddMarkToPersist(static_cast<unsigned int>(id));
    }
    for (const unsigned int clanNo : m_listSaveMark)
    {
        const pf::Prefs::Bytes image = prefs.GetBytes(MarkKey("GM", clanNo));
        const std::int32_t version = prefs.GetInt(MarkKey("GV", clanNo), 0);
        // A stored image of the wrong size is passed over. A clan already in the cache keeps its
        // present mark, so a repeated load neither replaces a newer texture nor loses a reference.
        if (image.size() != kMarkBytes || m_mapGuildMark.count(clanNo))
            continue;
        pf::Texture* texture = MakeMarkTexture(image.data(), image.size());
        if (!texture)
            continue;
        // The cache owns one reference to each texture it holds. It is given back on replacement
        // in RecvMarkInfo, in DeleteGuildMarkForUpdate, or in releaseGuildMarkImages.
        texture->retain();
        m_mapGuildMark[clanNo] = GuildMark{static_cast<std::uint8_t>(version & 0xFF), texture};
    }
}

// Keeps m_listSaveMark sorted and free of duplicates: lower_bound finds the first id not below
// clanNo, which is either the id itself or the place to insert it.
void GuildMgr::AddMarkToPersist(unsigned int clanNo)
{
    const auto at = std::lower_bound(m_listSaveMark.begin(), m_listSaveMark.end(), clanNo);
    if (at == m_listSaveMark.end() || *at != clanNo)
        m_listSaveMark.insert(at, clanNo);
}

// Writes only the id list; the images and versions are written by the other overload as they
// arrive. With no ids gathered it returns early, so an existing stored list is not overwritten by
// an empty one.
void GuildMgr::saveGuildMarkData()
{
    if (m_listSaveMark.empty())
        return;
    std::string text;
    for (const unsigned int clanNo : m_listSaveMark)
        text += std::to_string(clanNo) + ",";
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetBytes(kMarkListKey, pf::Prefs::Bytes(text.begin(), text.end()));
    prefs.Flush();
    m_listSaveMark.clear();
}

// Stores one clan's image and version at once, but notes the id only in memory. The mark is found
// by a later load once the overload without arguments has written the list.
void GuildMgr::saveGuildMarkData(unsigned int clanNo, unsigned char version, const std::uint8_t* data,
                                 std::size_t length)
{
    // Versions below kFirstCustomMark stand for built-in marks, which have no image to store.
    if (clanNo == 0 || version < kFirstCustomMark || data == nullptr || length == 0)
        return;
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetBytes(MarkKey("GM", clanNo), pf::Prefs::Bytes(data, data + length));
    prefs.SetInt(MarkKey("GV", clanNo), version);
    prefs.Flush();
    AddMarkToPersist(clanNo);
}

// Takes in a received mark: replaces the cached texture if the version differs, stores it, tells
// the town screens, and then completes the node that was waiting for this clan.
void GuildMgr::RecvMarkInfo(unsigned int clanNo, unsigned char version, const std::uint8_t* data,
                            std::size_t length)
{
    const auto cached = m_mapGuildMark.find(clanNo);
    // An image of the cached version makes no new texture and sends no event, but it still serves
    // a waiting node below.
    if (cached == m_mapGuildMark.end() || cached->second.btVersion != version)
    {
        pf::Texture* texture = MakeMarkTexture(data, length);
        if (!texture)
            return;
        texture->retain();
        // For a clan not cached before, the index operator creates an empty entry, hence the null
        // test before the old texture is released.
        GuildMark& mark = m_mapGuildMark[clanNo];
        // Screens and users that show the old mark hold their own references.
        if (mark.pTexture)
            mark.pTexture->release();
        mark = GuildMark{version, texture};
        saveGuildMarkData(clanNo, version, data, length);
        if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
            UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::ClanMarkUpdated,
                            {pf::Variant(static_cast<std::uint32_t>(clanNo)), pf::Variant(version)});
    }
    const auto waiting = m_mapWaitingMark.find(clanNo);
    if (waiting != m_mapWaitingMark.end())
    {
        // The reference taken in setGuildMarkSprite keeps this node alive even if its screen has
        // closed. It is released after the texture is set, and the entry is erased so that the
        // node is not served or released twice.
        pf::ImageNode* image = waiting->second;
        image->setTexture(m_mapGuildMark[clanNo].pTexture);
        image->setTextureRect(CustomMarkRect());
        image->release();
        m_mapWaitingMark.erase(waiting);
    }
}

// Makes sure the cache has the given version of a clan's mark, and requests it from the server if
// not. On a match the user gets the cached texture at once.
void GuildMgr::CheckMarkVersion(unsigned int clanNo, unsigned char version, UserInfor* user)
{
    if (version < kFirstCustomMark)
        return;
    // A user who already belongs to another clan must not get this clan's mark. A clan number of 0
    // on the user is let through.
    if (user != nullptr && user->uGuildNo != 0 && user->uGuildNo != clanNo)
        return;
    const auto cached = m_mapGuildMark.find(clanNo);
    if (cached != m_mapGuildMark.end() && cached->second.btVersion == version)
    {
        if (user)
            user->pGuildMark = cached->second.pTexture;
        return;
    }
    SystemPacketSend::ClanRequestMark(clanNo);
}

// Returns the cache's own texture without adding a reference, or null when the clan is not cached.
// The version is not compared, so an older mark may be returned.
pf::Texture* GuildMgr::GetGuildMark(unsigned int clanNo) const
{
    const auto cached = m_mapGuildMark.find(clanNo);
    return cached == m_mapGuildMark.end() ? nullptr : cached->second.pTexture;
}

// Drops a cached mark whose version differs from the given one, so that the next
// setGuildMarkSprite finds none and requests it anew. The same version is kept.
void GuildMgr::DeleteGuildMarkForUpdate(unsigned int clanNo, unsigned char version)
{
    const auto cached = m_mapGuildMark.find(clanNo);
    if (cached == m_mapGuildMark.end() || cached->second.btVersion == version)
        return;
    if (cached->second.pTexture)
        cached->second.pTexture->release();
    m_mapGuildMark.erase(cached);
}

// Fills the node, or creates it when null, by the first case that fits: reported clan, built-in
// mark, cached custom mark, and last a random built-in mark while the real one is requested.
void GuildMgr::setGuildMarkSprite(unsigned int clanNo, unsigned char version, pf::ImageNode*& image)
{
    // Tested before anything else, so a report hides built-in and custom marks alike and no image
    // is requested for that clan.
    if (IsBadMarkClan(clanNo))
    {
        SetDefaultMark(kReportedMark, image);
        return;
    }
    if (version < kFirstCustomMark)
    {
        SetDefaultMark(version, image);
        return;
    }
    if (pf::Texture* texture = GetGuildMark(clanNo))
    {
        if (image == nullptr)
            image = pf::ImageNode::createWithTexture(texture);
        else
            image->setTexture(texture);
        // The node may have shown a piece of the built-in sheet before, so the rectangle has to be
        // reset to the full 32 by 32 image.
        image->setTextureRect(CustomMarkRect());
        return;
    }
    // The distribution includes both ends, so the picks run from 0 to 19.
    std::uniform_int_distribution<int> pick(0, kDefaultMarkCount - 1);
    SetDefaultMark(static_cast<unsigned char>(pick(pf::Random::Get().Shared())), image);
    // One node per clan waits. While a clan has an entry no second request goes out, and a further
    // node keeps its random mark.
    if (image == nullptr || m_mapWaitingMark.count(clanNo))
        return;
    SystemPacketSend::ClanRequestMark(clanNo);
    image->retain();
    m_mapWaitingMark[clanNo] = image;
}

// Gives back the references held by both maps, for the waiting nodes and the cached textures. The
// maps are cleared so that no released pointer stays behind.
void GuildMgr::releaseGuildMarkImages()
{
    for (auto& waiting : m_mapWaitingMark)
        waiting.second->release();
    m_mapWaitingMark.clear();
    for (auto& cached : m_mapGuildMark)
        if (cached.second.pTexture)
            cached.second.pTexture->release();
    m_mapGuildMark.clear();
}

// The prefix already ends in an underscore and the format adds another, so clan 12 gives
// "ReportedGuildByMe__12". Reports already stored are found only under this exact form.
std::string GuildMgr::GetReportedGuildIDforCache(unsigned int clanNo)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s_%u", kReportPrefix, clanNo);
    return key;
}

bool GuildMgr::IsBadMarkClan(unsigned int clanNo)
{
    return pf::Prefs::Get().GetBool(GetReportedGuildIDforCache(clanNo), false);
}

// Sends the report and sets the local flag without waiting for the answer, so the clan's mark is
// replaced from the next setGuildMarkSprite on. OnReportBadClanMark closes the loading popup
// opened here.
void GuildMgr::ReportBadClanMark(unsigned int clanNo)
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowLoadingPopup();
    SystemPacketSend::ReportClanMark(Common::GetMyClientData()->uUserSeq, clanNo);
    pf::Prefs::Get().SetBool(GetReportedGuildIDforCache(clanNo), true);
}

// Shows the outcome of a report. A result other than 0, 1 or 2 still closes the loading popup and
// opens the alert, with an empty text.
void GuildMgr::OnReportBadClanMark(unsigned char result)
{
    const char* text = "";
    if (result == 0)
        text = ReferenceManager::Language.GetString(20002);
    else if (result == 1)
        text = ReferenceManager::Language.GetString(20004);
    else if (result == 2)
        text = ReferenceManager::Language.GetString(20003);
    // The battle scene takes precedence, and the town is used when there is none. With neither
    // there is nowhere to show the alert.
    CommonScene* target = Cloud::MapData::GetGameScene();
    if (!target)
        target = Cloud::MapData::GetTownScene();
    if (!target)
        return;
    target->CloseLoadingPopup();
    AlertPopupUI::Alert_param param;
    param.text = text ? text : "";
    AlertPopupUI::openUI(target, param, 0, kAlertZOrder);
}

void GuildMgr::RecvMarkReport(int, const char* data, int length, int position)
{
    std::uint8_t result = 0;
    // GetDataFromPacket returns true when the field is short, so a cut message shows no alert.
    if (!GetDataFromPacket(result, data, position, length))
        OnReportBadClanMark(result);
}

void GuildMgr::RecvMarkImage(int, const char* data, int length, int position)
{
    ReadMarkImage(data, length, position, 203, nullptr, nullptr);
}

// Clan id, version, length and image; false when a field is short. The length is checked against the
// bytes left before any buffer is made.
bool GuildMgr::ReadMarkImage(const char* data, int length, int& position, std::uint8_t opcode,
                             unsigned int* clanOut, unsigned char* versionOut)
{
    std::uint32_t clanNo = 0;
    std::uint8_t version = 0;
    std::uint32_t size = 0;
    if (GetDataFromPacket(clanNo, data, position, length) ||
        GetDataFromPacket(version, data, position, length) || GetDataFromPacket(size, data, position, length))
        return false;
    // Compared in 64 bits: as a 32-bit int, a size above 2147483647 would turn negative and pass
    // the test. Once it has passed, the size also fits the int cast below.
    const std::int64_t left = static_cast<std::int64_t>(length) - position;
    if (static_cast<std::int64_t>(size) > left)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "clan message %u: a mark of %u bytes does not fit",
                                 static_cast<unsigned>(opcode), size);
        OnError(PacketReceiver::kErrBlock, opcode);
        return false;
    }
    std::vector<std::uint8_t> image(size);
    if (size > 0 && GetDataFromPacket(image.data(), static_cast<int>(size), data, position, length))
        return false;
    // An image of another size is read past but not applied, and the result is still true. The
    // position then stands behind the image, so RecvMarkChange can read the fields that follow.
    if (image.size() == kMarkBytes)
        RecvMarkInfo(clanNo, version, image.data(), image.size());
    if (clanOut)
        *clanOut = clanNo;
    if (versionOut)
        *versionOut = version;
    return true;
}

// Handles the answer to a mark change: 0 is a refusal, 1 means too little money, and other values
// are followed by the new mark and the clan's money.
void GuildMgr::RecvMarkChange(int, const char* data, int length, int position)
{
    std::uint8_t result = 0;
    if (GetDataFromPacket(result, data, position, length))
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = town ? TownScene::mediator : nullptr;
    // A refusal ends the mark window's wait too, or it could never send again.
    if (result == 0)
    {
        if (town)
            town->SetMessageOn(ReferenceManager::Language.GetString(kLangMarkChangeFailed), kMarkChangeMode,
                               true, false, false);
        if (mediator)
            UIEvent::Notify(town, mediator, ClanUIEvent::ClanMarkEditWait, {pf::Variant(false)});
        return;
    }
    if (result == 1)
    {
        if (mediator)
        {
            UIEvent::Notify(town, mediator, ClanUIEvent::ClanMarkNeedsMoney, {});
            UIEvent::Notify(town, mediator, ClanUIEvent::ClanMarkEditWait, {pf::Variant(false)});
        }
        return;
    }
    unsigned int clanNo = 0;
    unsigned char version = 0;
    std::uint32_t money = 0;
    std::uint32_t ignored = 0;
    // ReadMarkImage has already put the new mark into the cache through RecvMarkInfo by the time
    // the money is read. The last field is read only to check that it is there.
    if (!ReadMarkImage(data, length, position, 204, &clanNo, &version) ||
        GetDataFromPacket(money, data, position, length) ||
        GetDataFromPacket(ignored, data, position, length))
        return;
    MyGuildInfor& mine = Common::GetMyClientData()->stGuild;
    // The money and version belong to the local player's clan alone. The test for 0 matters
    // because a player without a clan would otherwise match a message for clan 0.
    if (clanNo != mine.uGuildNo || clanNo == 0)
        return;
    if (GuildRecord* own = findGuildRecord(clanNo))
    {
        setGuildMoney(own, money);
        // The version is held both in the clan record and in the player's own data, and the two
        // have to change together.
        own->btMarkVersion = version;
        mine.btMarkVersion = version;
        if (mediator)
        {
            if (mediator->IsDisplayed(UITag::Town::UIClanMain_Renewal))
                UIEvent::Notify(town, mediator, ClanUIEvent::ClanRecordUpdated,
                                {pf::Variant(static_cast<std::uint32_t>(clanNo))});
            mediator->Hide(UITag::Town::UIPopupClanMarkEdit);
        }
        GameSoundMgr::s_inst.Play2D("cash_charge.ogg");
    }
    if (mediator)
        UIEvent::Notify(town, mediator, ClanUIEvent::ClanMarkEditWait, {pf::Variant(false)});
}
