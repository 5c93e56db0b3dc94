// One toy of one town user (camera, balloon, pogo stick): a node on the user's character model that
// owns the toy's mesh, the balloon's pop effect and, for the local player, the toy's HUD button.
#pragma once

#include "UtilFunction/GameTypes.h"

#include "pf/Math.h"
#include "pf/Scene.h"

namespace pf
{
class Action;
class Billboard;
class Button;
class ModelNode;
} // namespace pf
struct UserInfor;

class TownToyObject : public pf::SceneNode
{
public:
    // The tag of the toy's motion, so that the next stop finds it.
    static constexpr int kToyActionTag = 2000;
    // The mesh's node tag and the lock's tag on the pogo stick's button.
    static constexpr int kMeshTag = 2;
    static constexpr int kLockIconTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr unsigned char kPogoOwnedBit = 8;
    // The HUD button's tag: + toy kind.
    static constexpr int kButtonTagBase = 100;

    // A built toy (autoreleased), or null without a town or for a kind outside 1-3.
    static TownToyObject* Create(TAG_TOY kind);

    explicit TownToyObject(int kind = 0) : m_eToyType(static_cast<TAG_TOY>(kind)) {}
    ~TownToyObject() override;

    virtual bool Initialize();
    bool CreateToyObject(TAG_TOY kind);
    // Hangs the mesh on the model's prop bone (balloon and pogo stick).
    void AttachMesh(pf::ModelNode* model);

    TAG_TOY GetToyType() const { return m_eToyType; }
    bool IsValidSpr3d() const { return m_pSpr3d != nullptr; }
    bool IsValidBillBoard(TAG_TOY kind) const { return m_pBillBoard != nullptr && kind == 2; }
    pf::ModelNode* GetMesh() const { return m_pSpr3d; }
    pf::Billboard* GetBillBoard() const { return m_pBillBoard; }
    pf::Button* GetButton() const { return m_pButton; }
    // The toy's mesh (held with one reference).
    void SetMesh(pf::ModelNode* mesh);

    void StopToyAction();
    void SetVisibleMesh(bool visible);
    void PlayToyAction(pf::Action* action);
    // Balloon only: colour and opacity (0-255) of the mesh.
    void SetBalloonInfo(const pf::Rgb8& colour, float alpha);
    // Balloon only: the pop effect plays once at that point.
    void PlayBillBoard(TAG_TOY kind, const pf::Float3& position);
    static void SetUserInfoVal(TAG_TOY kind, UserInfor& user, bool on);

    // The toy's HUD button (kinds 1-3), kept (with one reference) as the toy's button. Its handler
    // acts on the local player's toy of that kind.
    pf::Button* CreateToyButton(TAG_TOY kind);
    // Pogo stick only: the lock shows while the stick is not owned.
    void LockIcon(int kind, bool owned);
    // Whether the selected hero owns the pogo stick; no hero outside 1-28 does (logged).
    static bool IsPogoStickOwned();

    // The camera toy's button and the self mode it switches.
    void OnCameraButton(pf::SceneNode* sender);
    static void OnSelfMode();
    static void OffSelfMode();
    // Shows or hides the camera-toy sliders of the HUD (its children 1 and 0).
    static void SetSliderVisible(bool visible);
    // The balloon's and the pogo stick's buttons.
    void OnBalloonButton(pf::SceneNode* sender);
    void OnPogoButton(pf::SceneNode* sender);

private:
    TAG_TOY m_eToyType;
    pf::Billboard* m_pBillBoard = nullptr; // the balloon's pop effect, on the map layer
    pf::ModelNode* m_pSpr3d = nullptr;
    pf::Button* m_pButton = nullptr; // the local player's HUD button, held
};
