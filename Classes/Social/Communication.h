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
class ImageNode;
class LayerNode;
class ModelNode;
class SceneNode;
} // namespace pf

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

    // Created zero-filled on the first call, then initialised.
    static Communication* GetInstance();
    static void Release();
    // Tab 0 and the props of the motions.
    void Initialize();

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
    // Entry n of a tab list; null (logged) for a position outside the list.
    const CommunicationData* GetSelectedCommunicationInfo(CommunicationType type, std::uint8_t n) const;

    // The pictures of an emoticon (80 x 80 cells) and of a spray (200 x 200 cells); built-ins are
    // asked with hero 0. A number without a cell gives an empty rectangle.
    static CommunicationSpriteInfo GetEmoticonSpriteInfo(std::uint16_t hero, std::uint8_t number);
    static CommunicationSpriteInfo GetSpraySpriteInfo(std::uint16_t hero, std::uint8_t number);

    // Props worn during motions: motion number -> (prop model file, which is also the prop's node
    // name -> bone name). Filled once; filling again changes nothing.
    using SubObjectList = std::map<unsigned char, std::map<std::string, std::string>>;
    static void RegistSubObject();
    static const SubObjectList& GetSubObjectList() { return subObjList; }
    // Rotation (degrees) the props of a motion are made with; (0, 0, 0) for a motion without one.
    using SubObjectRotation = std::map<unsigned char, pf::Float3>;
    static const SubObjectRotation& GetSubObjectRotation() { return subobjectRot; }
    // Hides every registered prop found under the model's bone attach nodes and stops its actions.
    void InactiveSubObject(pf::ModelNode* model);
    // ---- Props of one motion ----
    // Whether the motion wears a registered prop (0, 13 and 17).
    static bool IsSubObject(unsigned char motion);
    // Finds or makes each prop of the motion under its bone's attach node, shows it and loops its own
    // clip. The preview form gives new props the model's camera mask; the user form the world's.
    void ActiveSubObject(pf::ModelNode* model, unsigned char motion);
    void ActiveSubObject(UserInfor* user, unsigned char motion);
    // Takes every communication prop off the user's model (a new motion drops the emote's props); the
    // spray can stays in the hand while the user's spray motion runs.
    void OffAllSubObject(UserInfor* user);

    // ---- The box's remembered state ----
    int GetSelectedTabNum() const { return m_iSelectedTab; }
    void SetSelectedTabNum(int tab) { m_iSelectedTab = tab; }
    // False for the hero the lists were last built for; otherwise remembers the hero and is true.
    bool IsChangeChar(std::uint8_t hero);
    // Turns the sprite into the looping two-frame icon of entry n of the motion list. Returns 1.
    int GetMotionIcon(pf::ImageNode* sprite, unsigned int n) const;

    // A received motion of a user: bit 0x8000, the previous props off, the clip (25 for a table
    // motion, 24 for a built-in) looped on the model and its companion child, then the motion's props.
    // Without its clip the motion keeps its bit and props until the motion switch ends it.
    // isTableItem: the motion comes from the item table (else a built-in).
    static void OnMotionComunicationMotion(UserInfor* user, std::uint8_t isTableItem, std::uint8_t number);
    // The spray clip with the can in the right hand, ending the communication motion after a short tail;
    // timed (the spray mode's own spray) also starts the user's spray motion time.
    static void OnMotionSpray(UserInfor* user, bool timed);
    // Paints a spray decal placed by m (rows of a 4 x 4 transform; the position in m[12..14]). With
    // modeArt the spray mode supplies the node (frame artIndex of its centre list when artFlag, else
    // of its side list) and nothing is drawn without one; otherwise the user's three decals are used in
    // turn, each made on first use on the layer. A placement with a value that is not finite draws
    // nothing (logged).
    static void DrawSpray(pf::LayerNode* layer, UserInfor* user, std::uint8_t hero, std::uint8_t number,
                          const float m[16], bool modeArt, std::uint8_t artIndex, bool artFlag);
    // The paint burst on the decal's effect sprite (tag 1), then its fade.
    static void SpawnSprayEffectAnimation(pf::SceneNode* node);

    // A new decal node: an empty 3D node of that scale holding the picture (tag 0) and the effect
    // sprite (tag 1), seen by the world camera.
    static pf::ModelNode* CreateSprayDecal(float scale);
    // The decal's additional transform: the first three rows from m[0..11], the last (0, 0, 0, m[15]).
    static pf::Matrix4 SprayPlacement(const float m[16]);

private:
    Communication() = default;
    // Position of a type's set within a hero's sets (101, 102, 100); -1 for another type.
    static int SetIndex(unsigned char type);
    // Hides and stops the registered props under the model's attach nodes, the spray can too unless
    // keepSprayCan.
    static void HideSubObjects(pf::ModelNode* model, bool keepSprayCan);
    // The end of a spray motion, the user looked up again by sequence in the battle or the town.
    static void EndSprayMotion(unsigned int userSeq);
    static void AttachSubObjects(pf::ModelNode* model, unsigned char motion, bool userForm);

    std::uint64_t m_ulUserBits[28][3] = {};
    std::vector<CommunicationData> m_vecTabs[3];
    int m_iSelectedTab = 0;
    std::uint8_t m_btCurrentChar = 0;
    static Communication* s_inst;
    static SubObjectList subObjList;
    static SubObjectRotation subobjectRot;
};
