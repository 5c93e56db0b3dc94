#include "Social/Communication.h"

#include "Common/UserInfor.h"

#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

Communication* Communication::s_inst = nullptr;
Communication::SubObjectList Communication::subObjList;
std::uint8_t Communication::Max_Anim = 5;
std::uint8_t Communication::Max_Spray = 10;

namespace
{
// Item types of the table's communication items, by CommunicationType.
constexpr std::uint8_t kItemTypes[3] = {101, 102, 100};
constexpr std::uint8_t kPassCurrency = 5;
constexpr float kEmoticonCell = 80.0f;
constexpr float kSprayCell = 200.0f;
} // namespace

Communication* Communication::GetInstance()
{
    if (!s_inst)
    {
        s_inst = new Communication();
        RegistSubObject();
    }
    return s_inst;
}

void Communication::RegistSubObject()
{
    if (!subObjList.empty())
        return;
    subObjList[0]["Spray"] = "ch02_Bip001 R Hand";
    subObjList[13]["apple1_1.c3b"] = "ch02_Bip001 L Hand";
    subObjList[13]["apple1_2.c3b"] = "ch02_Bip001 R Hand";
    subObjList[17]["snowman1.c3b"] = "ch02_Bip001 Spine";
}

void Communication::InactiveSubObject(pf::ModelNode* model)
{
    if (!model)
        return;
    // Only attach nodes the model already has: looking one up by bone would make it.
    for (pf::SceneNode* child : model->getChildren())
    {
        auto* socket = dynamic_cast<pf::BoneSocket*>(child);
        if (!socket)
            continue;
        for (const auto& motion : subObjList)
            for (const auto& [prop, bone] : motion.second)
            {
                if (bone != socket->getBoneName())
                    continue;
                if (pf::SceneNode* node = socket->getChildByName(prop))
                {
                    node->setVisible(false);
                    node->stopAllActions();
                }
            }
    }
}

void Communication::OffAllSubObject(UserInfor* user)
{
    if (user)
        InactiveSubObject(user->pCharModel);
}

void Communication::OnMotionComunicationMotion(UserInfor*, std::uint8_t, std::uint8_t) {}

void Communication::OnMotionSpray(UserInfor*, bool) {}

void Communication::DrawSpray(pf::LayerNode*, UserInfor*, std::uint8_t, std::uint8_t, const float*, bool,
                              std::uint8_t, bool)
{
}

void Communication::Release()
{
    delete s_inst;
    s_inst = nullptr;
}

int Communication::SetIndex(unsigned char type)
{
    switch (type)
    {
    case 101:
        return 0;
    case 102:
        return 1;
    case 100:
        return 2;
    default:
        return -1;
    }
}

void Communication::AddUserCommunicationItem(unsigned char hero, unsigned char type, unsigned char number)
{
    const int set = SetIndex(type);
    if (hero < 1 || hero > 28 || set < 0)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Communication",
                                 "[!!WAR!!]communication item of hero %d type %d ignored", hero, type);
        return;
    }
    // (number - 1) mod 64 taken on unsigned values: number 0 gives bit 63.
    m_ulUserBits[hero - 1][set] |= std::uint64_t{1} << ((static_cast<unsigned int>(number) + 63u) % 64u);
}

std::uint64_t Communication::GetUserCommunicationBits(unsigned char hero, unsigned char type) const
{
    const int set = SetIndex(type);
    if (hero < 1 || hero > 28 || set < 0)
        return 0;
    return m_ulUserBits[hero - 1][set];
}

void Communication::SetUserCommunicationBit(unsigned char hero, unsigned char kind, std::uint64_t bits)
{
    if (hero < 1 || hero > 28 || kind > 2)
        return;
    m_ulUserBits[hero - 1][kind] = bits;
}

bool Communication::IshaveCommunicationItem(unsigned char hero, CommunicationType type,
                                            std::uint8_t number) const
{
    if (hero == 0)
        return true;
    if (hero > 28 || type > COMMUNICATION_SPRAY || number == 0 || number > 64)
        return false;
    return (m_ulUserBits[hero - 1][type] >> (number - 1)) & 1u;
}

int Communication::SetCommunicationDataList(std::uint8_t hero, CommunicationType type)
{
    if (type > COMMUNICATION_SPRAY)
        return 0;
    std::vector<CommunicationData>& list = m_vecTabs[type];
    list.clear();
    const std::uint8_t builtIns[3] = {kBuiltInEmoticons, Max_Anim, Max_Spray};
    const std::uint8_t itemType = kItemTypes[type];
    const std::uint8_t builtIn = builtIns[type];
    const auto tableCount = static_cast<std::uint8_t>(ReferenceManager::Item.GetItemsByType(itemType).size());
    const auto total = static_cast<std::uint8_t>(builtIn + tableCount);
    for (std::uint8_t i = 1; i <= builtIn; ++i)
        list.push_back({type, 0, i});
    for (unsigned int i = builtIn + 1u; i <= total; ++i)
    {
        const auto number = static_cast<std::uint8_t>(i - builtIn);
        if (IshaveCommunicationItem(hero, type, number))
        {
            list.push_back({type, hero, number});
            continue;
        }
        const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, itemType);
        if (item == nullptr)
            continue; // a gap in the table's numbering
        const bool eventClosed = item->m_byEvent != 0 &&
                                 !EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(item->m_byEvent));
        if (eventClosed || item->m_byCurrency != kPassCurrency ||
            PassMgr::GetInstance()->IsCurrentSeasonItem(item->m_byItemType,
                                                        static_cast<std::uint32_t>(item->m_nItemNumber)))
            list.push_back({type, hero, number});
    }
    return 0;
}

const std::vector<CommunicationData>& Communication::GetCommunicationDataList(int type) const
{
    static const std::vector<CommunicationData> none;
    return type >= 0 && type <= COMMUNICATION_SPRAY ? m_vecTabs[type] : none;
}

CommunicationSpriteInfo Communication::GetEmoticonSpriteInfo(std::uint16_t hero, std::uint8_t number)
{
    if (number == 0)
        return {"basic33_a4.pvr.ccz", pf::Rect2()};
    const float column = kEmoticonCell * static_cast<float>((number - 1) % 12);
    const float row = kEmoticonCell * static_cast<float>((number - 1) / 12);
    if (hero == 0 || hero > 27)
        return {"basic33_a4.pvr.ccz", pf::Rect2(column, row, kEmoticonCell, kEmoticonCell)};
    // Every hero has a band of two rows, with cells for numbers 1-23.
    struct Sheet
    {
        std::uint16_t firstHero;
        const char* file;
        float top;
    };
    static constexpr Sheet kSheets[] = {{23, "basic43_a4.pvr.ccz", 0.0f},
                                        {17, "basic36_a4.pvr.ccz", 0.0f},
                                        {11, "basic35_a4.pvr.ccz", 0.0f},
                                        {5, "basic34_a4.pvr.ccz", 0.0f},
                                        {1, "basic33_a4.pvr.ccz", 240.0f}};
    for (const Sheet& sheet : kSheets)
        if (hero >= sheet.firstHero)
        {
            if (number > 23)
                return {sheet.file, pf::Rect2()};
            return {sheet.file, pf::Rect2(column, row + sheet.top + 160.0f * (hero - sheet.firstHero),
                                          kEmoticonCell, kEmoticonCell)};
        }
    return {"basic33_a4.pvr.ccz", pf::Rect2()};
}

CommunicationSpriteInfo Communication::GetSpraySpriteInfo(std::uint16_t hero, std::uint8_t number)
{
    const float column = kSprayCell * static_cast<float>(number % 5);
    if (hero == 0 || hero > 27)
        return {"basic27_a4.pvr.ccz",
                pf::Rect2(column, kSprayCell * static_cast<float>(number / 5), kSprayCell, kSprayCell)};
    static const char* const kFiles[] = {"basic28_a4.pvr.ccz", "basic29_a4.pvr.ccz", "basic30_a4.pvr.ccz",
                                         "basic31_a4.pvr.ccz", "basic32_a4.pvr.ccz", "basic48_a4.pvr.ccz"};
    return {kFiles[(hero - 1) / 5],
            pf::Rect2(column, kSprayCell * static_cast<float>((hero - 1) % 5), kSprayCell, kSprayCell)};
}

