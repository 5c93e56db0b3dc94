// One toy of one town user (camera, balloon, pogo stick): a node on the user's character model
// that owns the toy's mesh. What the character animation needs of it: the toy's own motion.
#pragma once

#include "UtilFunction/GameTypes.h"

#include "pf/Scene.h"

namespace pf
{
class Action;
class Billboard;
class Button;
class ModelNode;
} // namespace pf

class TownToyObject : public pf::SceneNode
{
public:
    // The tag of the toy's motion, so that the next stop finds it.
    static constexpr int kToyActionTag = 2000;

    // The kind as the toy bits number it.
    explicit TownToyObject(int kind = 0) : m_eToyType(static_cast<TAG_TOY>(kind)) {}
    ~TownToyObject() override;

    TAG_TOY GetToyType() const { return m_eToyType; }
    bool IsValidSpr3d() const { return m_pSpr3d != nullptr; }
    pf::ModelNode* GetMesh() const { return m_pSpr3d; }
    // The toy's mesh (held with one reference); the town builds it for the balloon and pogo stick.
    void SetMesh(pf::ModelNode* mesh);

    // Stops the mesh's action tagged 2000; nothing without a mesh.
    void StopToyAction();
    // Shows or hides the mesh.
    void SetVisibleMesh(bool visible);
    // Runs the action on the mesh; nothing without a mesh.
    void PlayToyAction(pf::Action* action);

    // The toy's button for the HUD toy list (kept as the local player's button).
    pf::Button* CreateToyButton(TAG_TOY kind);
    // Shows or hides the camera-toy sliders of the HUD (its children 0 and 1).
    void SetSliderVisible(bool visible);
    // Shows or hides the lock icon of a toy kind: a child of the toy's HUD button when that button is
    // the kind's, made on first use. Kinds outside 0-4 are ignored.
    void LockIcon(int kind, bool locked);
    bool IsLocked(int kind) const { return kind >= 0 && kind < TAG_TOY_COUNT && m_bLocked[kind]; }
    static constexpr int kLockIconTag = 7;

private:
    TAG_TOY m_eToyType;
    pf::Billboard* m_pBillBoard = nullptr; // the balloon's pop effect
    pf::ModelNode* m_pSpr3d = nullptr;
    pf::Button* m_pButton = nullptr; // the local player's HUD button
    bool m_bLocked[TAG_TOY_COUNT] = {};
};
