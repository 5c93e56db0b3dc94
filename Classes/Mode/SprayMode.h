// Game mode 16, the fine-art mode: teams spray the frames of a museum.
#pragma once

class GameScene;
namespace pf
{
class LayerNode;
} // namespace pf
struct UserInfor;

namespace Mode
{

class Spray
{
public:
    // Every drawn art hidden, the frames back to their first state.
    void Reset();
    // Releases the frames, curtains and drawn arts.
    void Release();
    // Takes the frames' textures and curtains from the museum map (the scale is not used).
    void Load(pf::LayerNode* layer, float scale);
    // Starts mode 16 for a match.
    void Initialize(GameScene* scene);
    // Acts only while the local player sprays.
    void ProcessSpray(GameScene& scene);
    // A bot's spray attempt; the frames' bot rules come with the mode's own build.
    void AIProcessSpray(GameScene& /*scene*/, UserInfor& /*bot*/) {}
    // The frames' curtains see-through (on) or solid, for a see-through hero skill.
    void TransparentProcessCurtain(bool on) { m_bCurtainTransparent = on; }
    bool IsCurtainTransparent() const { return m_bCurtainTransparent; }

    // The frames the server opens: three side frames (-1 for none), the rest, the centre ones.
    void OpenFrames(int first, int second, int third);
    void OpenRemainFrames();
    void OpenCenterFrames();
    // One frame (frame) or slot record of the server's full state; painter only for frames.
    void SyncFineArtState(unsigned char index, bool frame, unsigned char team, unsigned short item,
                          unsigned char value, const char* painter);

private:
    bool m_bCurtainTransparent = false;
};

} // namespace Mode
