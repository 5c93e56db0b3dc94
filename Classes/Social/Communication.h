// The communication box's state: which emoticons, motions and sprays each hero owns, and the props
// that motions put on a hero model.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pf
{
class ModelNode;
class SceneNode;
}

enum CommunicationType : std::uint8_t
{
    COMMUNICATION_EMOTICON = 0,
    COMMUNICATION_MOTION = 1,
    COMMUNICATION_SPRAY = 2,
};

// One entry of a tab list: character 0 for a built-in item (and for every item of hero 0).
struct CommunicationData
{
    CommunicationType eType = COMMUNICATION_EMOTICON;
    std::uint8_t btCharacter = 0;
    std::uint8_t btNumber = 0;
};

// An atlas file and the picture's rectangle in it.
using CommunicationSpriteInfo = std::pair<std::string, pf::Rect2>;

struct UserInfor;

class Communication
{
public:
    // Items everybody owns before the table's: 28 emoticons, Max_Anim motions, Max_Spray sprays.
    static constexpr std::uint8_t kBuiltInEmoticons = 28;
    static std::uint8_t Max_Anim;
    static std::uint8_t Max_Spray;

    // Created zero-filled on the first call.
    static Communication* GetInstance();
    static void Release();

    // Item types 101 emoticon, 102 motion, 100 spray; sets bit (number - 1) mod 64 of the hero's set.
    void AddUserCommunicationItem(unsigned char hero, unsigned char type, unsigned char number);
    std::uint64_t GetUserCommunicationBits(unsigned char hero, unsigned char type) const;
    // Replaces a hero's whole set: kind 0 emoticons, 1 motions, 2 sprays.
    void SetUserCommunicationBit(unsigned char hero, unsigned char kind, std::uint64_t bits);

    // Hero 0 owns everything; otherwise bit number - 1 of the hero's set of that kind.
    bool IshaveCommunicationItem(unsigned char hero, CommunicationType type, std::uint8_t number) const;
    // Rebuilds one tab list for a hero: the built-ins, then every table item the hero owns, an item
    // of an event that is closed, an item not sold for pass currency, or a pass item of the current
    // season. Returns 0.
    int SetCommunicationDataList(std::uint8_t hero, CommunicationType type);
    const std::vector<CommunicationData>& GetCommunicationDataList(int type) const;

    // The pictures of an emoticon (80 x 80 cells) and of a spray (200 x 200 cells); built-ins are
    // asked with hero 0. A number without a cell gives an empty rectangle.
    static CommunicationSpriteInfo GetEmoticonSpriteInfo(std::uint16_t hero, std::uint8_t number);
    static CommunicationSpriteInfo GetSpraySpriteInfo(std::uint16_t hero, std::uint8_t number);

    // Props worn during motions: motion number -> (prop model file, which is also the prop's node
    // name -> bone name). Filled once; filling again changes nothing.
    using SubObjectList = std::map<unsigned char, std::map<std::string, std::string>>;
    static void RegistSubObject();
    static const SubObjectList& GetSubObjectList() { return subObjList; }
    // Hides every registered prop found under the model's bone attach nodes and stops its actions.
    void InactiveSubObject(pf::ModelNode* model);
    // Takes every communication prop off the user's model (a new motion drops the emote's props).
    void OffAllSubObject(UserInfor* user);

    // The spray motion of a user (setTime: its spray-motion time is the motion's length).
    static void OnMotionSpray(UserInfor* user, bool setTime);
    // A user's spray decal on the layer, placed by the 16 floats; in the spray mode on frame
    // frameIndex of the side or centre list.
    static void DrawSpray(pf::SceneNode* layer, UserInfor* user, unsigned char hero, unsigned char number,
                          const float (&placement)[16], bool sprayMode, unsigned char frameIndex,
                          bool centre);

private:
    Communication() = default;
    // Position of a type's set within a hero's sets (101, 102, 100); -1 for another type.
    static int SetIndex(unsigned char type);

    std::uint64_t m_ulUserBits[28][3] = {};
    std::vector<CommunicationData> m_vecTabs[3];
    static Communication* s_inst;
    static SubObjectList subObjList;
};
