// The communication box's state: which emoticons, motions and sprays each hero owns, and the props
// that motions put on a hero model.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pf
{
class ModelNode;
}

class Communication
{
public:
    // Created zero-filled on the first call.
    static Communication* GetInstance();
    static void Release();

    // Item types 101 emoticon, 102 motion, 100 spray; sets bit (number - 1) mod 64 of the hero's set.
    void AddUserCommunicationItem(unsigned char hero, unsigned char type, unsigned char number);
    std::uint64_t GetUserCommunicationBits(unsigned char hero, unsigned char type) const;
    // Replaces a hero's whole set: kind 0 emoticons, 1 motions, 2 sprays.
    void SetUserCommunicationBit(unsigned char hero, unsigned char kind, std::uint64_t bits);

    // Props worn during motions: motion number -> (prop model file, which is also the prop's node
    // name -> bone name). Filled once; filling again changes nothing.
    using SubObjectList = std::map<unsigned char, std::map<std::string, std::string>>;
    static void RegistSubObject();
    static const SubObjectList& GetSubObjectList() { return subObjList; }
    // Hides every registered prop found under the model's bone attach nodes and stops its actions.
    void InactiveSubObject(pf::ModelNode* model);

private:
    Communication() = default;
    // Position of a type's set within a hero's sets (101, 102, 100); -1 for another type.
    static int SetIndex(unsigned char type);

    std::uint64_t m_ulUserBits[28][3] = {};
    static Communication* s_inst;
    static SubObjectList subObjList;
};
