// Game mode 16, the fine-art mode: teams spray the picture frames of the museum. The server opens the
// frames in stages and keeps the score; a spray is sent here and drawn when the server answers.
#pragma once

#include "pf/Math.h"

#include <memory>
#include <string>
#include <vector>

class GameScene;
namespace pf
{
class LayerNode;
class ModelNode;
class SceneNode;
} // namespace pf
struct UserInfor;

namespace Mode
{

// One picture frame. The models belong to the map layer, the painting to the node it was added to.
struct fineArt
{
    bool bOpened = false;
    // The team whose painting the frame shows as this client recorded it: 0 Sarn, 1 Tormo, 2 none.
    unsigned char btTeam = 2;
    // Mesh 0 carries the frame's texture.
    pf::ModelNode* pFrame = nullptr;
    pf::ModelNode* pCurtain = nullptr;
    // Made when the frame is first painted.
    pf::SceneNode* pArt = nullptr;
    // The way the frame faces.
    pf::Float3 vNormal;
};

// The frame textures, taken at load from meshes 0-2 of the first side frame: neutral, team 0's, team 1's.
extern std::string frameMat0;
extern std::string frameMat1;
extern std::string frameMat2;

// How far a spray reaches, and the bots' pause after one.
constexpr float kSprayReach = 15.0f;
constexpr float kBotSprayPause = 0.3125f;

// The mode's start notice (10 s), the side frames' opening (3 s), the centre frames' opening (1.5 s).
void SprayStartNotify(GameScene* scene);
void OpenNotify();
void CenterOpenNotify();

class Spray
{
public:
    // In mode 16 only: a new closed frame without a painting, its curtain hidden, appended to the centre or
    // the side list; its place there is its index on the wire.
    void SetFineArt(pf::ModelNode* frame, pf::ModelNode* curtain, pf::Float3 normal, bool centre);
    // In mode 16 only: the frame textures, and the museum's curtains added to the layer (the scale is
    // not used).
    void Load(pf::LayerNode* layer, float scale);
    // In mode 16 only: the local player's spray list for the selected hero, every curtain shown on a
    // neutral frame, the enter message and the start notice.
    void Initialize(GameScene* scene);
    // Every curtain hidden, every painting dropped, every frame closed and of no team; the textures stay.
    void Reset();
    // Forgets the frames, curtains and paintings and empties both lists.
    void Release();

    // The frames the server opens: up to three side frames (indexes outside the list are ignored), the
    // remaining side frames, the centre frames. Each shows its notice.
    void OpenFrames(int first, int second, int third);
    void OpenRemainFrames();
    void OpenCenterFrames();

    // The local player's spray along the camera's ray: side frames first, then the centre ones.
    void ProcessSpray(GameScene& scene);
    // A bot's spray at the first opened side frame in reach that it can see.
    void AIProcessSpray(GameScene& scene, UserInfor& bot);
    // Sends the user's spray on the frame (179 for a bot, 180 for a player) with a spray of the local
    // player's list and the placement from the frame's position and the normal. False when nothing is
    // sent: the normal meets the frame's edge, or the list holds no spray the sender may use.
    bool DrawSpray(UserInfor& user, fineArt& frame, const pf::Float3& normal, unsigned char index,
                   bool centre);
    // The server's state of one frame: opened, and unless team is 2 its texture and painting; the
    // recorded team stays. The painter's name shows on centre frames.
    void SyncFineArtState(unsigned char index, bool centre, unsigned char team, unsigned short hero,
                          unsigned char number, const char* painter);
    // The painting node of the frame for a received spray, with the user's team recorded on the frame;
    // none for an index outside the list.
    pf::SceneNode* GetDrawnFineArt(pf::LayerNode* layer, unsigned char index, UserInfor* user, bool centre);
    pf::SceneNode* DrawFineArt(pf::LayerNode* layer, fineArt& frame, UserInfor* user);
    // The frames see-through (on) or solid, for a see-through hero skill: curtains and pictures.
    void TransparentProcessCurtain(bool on);
    bool IsCurtainTransparent() const { return m_bCurtainTransparent; }

    // The 16 floats of a spray on a frame at position facing n, in row order.
    static void MakeSprayTransform(const pf::Float3& position, const pf::Float3& n, float out[16]);

    // The frame at the index of the centre or side list; null outside it.
    fineArt* GetFineArt(unsigned char index, bool centre) const;
    std::size_t GetFineArtCount(bool centre) const { return (centre ? m_vecCenter : m_vecSide).size(); }
    // Whether a registered frame has this curtain (compared by address only, so a stale one is safe).
    bool HasCurtain(const pf::ModelNode* curtain) const;

private:
    std::vector<std::unique_ptr<fineArt>> m_vecCenter;
    std::vector<std::unique_ptr<fineArt>> m_vecSide;
    bool m_bCurtainTransparent = false;
};

} // namespace Mode
