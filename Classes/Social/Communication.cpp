#include "Social/Communication.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

Communication* Communication::s_inst = nullptr;
Communication::SubObjectList Communication::subObjList;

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
