// The battle-royale map window: the drop-area selection map, then the small minimap in a corner of
// the HUD (the map node rendered around the player into a 256 x 256 target), and on request the
// full area map again. One map node serves all three: area tiles, arrows, marks and guide lines.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Math.h"

#include <map>
#include <vector>

class GameScene;
struct Table_Tile_Map;
struct UserInfor;

namespace pf
{
class Button;
class ImageNode;
class OffscreenCanvas;
class ShaderBinding;
class ShaderProgram;
class VectorLines2D;
} // namespace pf

enum BR_MINIMAP_TYPE
{
    BR_MINIMAP_SELECT_AREA = 0,
    BR_MINIMAP_MINIMAP = 1,
    BR_MINIMAP_AREA_MAP = 2,
};

class UIBattleRoyalMiniMap : public IUserInterface
{
public:
    enum class Key
    {
        DIM_LAYER = 0,
        ARROW_LAYER = 1,
        MY_ARROW = 2,
        TEAM_ARROW = 3,
        MARK_LAYER = 4,
        MY_MARK = 5,
        MY_GUIDE_LINE = 6,
        TEAM_GUIDE_LINE = 7,
        TEAM_MARK = 8,
        OK_BUTTON = 9,
        CANCEL_BUTTON = 10,
        TEAM_EDGE_POINTER = 11,
        CLOSE_BUTTON = 12,
    };
    // Children of the window by tag.
    static constexpr int kTagPanel = 0;
    static constexpr int kTagMiniMapButton = 1;
    // Children of the panel by tag.
    static constexpr int kTagConfirmBox = 1;
    // Children of the map node by tag.
    static constexpr int kTagMyFrame = 2;
    static constexpr int kTagTeamFrame = 3;
    // The tile image inside an area button; its dots are tags 0-6, the more label 7, the count 8.
    static constexpr int kTagTileImage = 1;
    static constexpr int kTagMoreLabel = 7;
    static constexpr int kTagCountLabel = 8;

    // Kept for the callers that read the two shown forms.
    static constexpr int kFormSmall = BR_MINIMAP_MINIMAP;
    static constexpr int kFormLarge = BR_MINIMAP_AREA_MAP;

    // Through the window factory; null when it cannot be built.
    static UIBattleRoyalMiniMap* create();

    UIBattleRoyalMiniMap();
    ~UIBattleRoyalMiniMap() override;

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    void onBackKeyRelease(CommonScene* screen) override;
    void visit(pf::DrawPass& pass, const pf::Matrix4& parentToWorld) override;

    // Areas left out of the next area map; the list belongs to no window.
    static void InitExceptArea() { s_vecExceptArea.clear(); }
    static void SetExceptArea(const std::vector<int>& areas);
    static const std::vector<unsigned char>& GetExceptArea() { return s_vecExceptArea; }
    static std::vector<int> GetExceptAreas() { return {s_vecExceptArea.begin(), s_vecExceptArea.end()}; }

    void SetMap(unsigned char mapType);
    void StartGame();
    void SetAreaSpriteColor();
    void SetTeamMemberInfo(const pf::Float3& position, const pf::Float3& facing);
    void SetTeamMemberHP(int hp);
    void ClearTeamMember();
    void DrawPingMark(unsigned int userSeq, const pf::Float3& world);
    void RemovePingMark(unsigned int userSeq);
    void DrawPingMark(const UserInfor* user, const pf::Float3& world);
    void RemovePingMark(const UserInfor* user);
    // State 1: opens the area map; state 2: closes it; state 0: nothing.
    void Toggle();
    void ChangeMinimapState(BR_MINIMAP_TYPE next);

    BR_MINIMAP_TYPE GetState() const { return m_eState; }
    int GetForm() const { return m_eState; }
    bool IsStarted() const { return m_eState != BR_MINIMAP_SELECT_AREA; }

    pf::Float2 ConvertToMinimapPos(const pf::Float3& world) const;
    pf::Float3 ConvertToWorldPos(const pf::Float2& point) const;
    static float ConvertToMinimapDegree(const pf::Float3& facing);
    static void DrawDotLine(pf::VectorLines2D* node, const pf::Float2& from, const pf::Float2& to,
                            const pf::RgbaF& colour);

    // ---- Drop-area selection ----
    void SelectAreaButton(const pf::Button* tile, const pf::Float2& touch);
    // The own frame's area while the frame is shown, else 0.
    unsigned char GetSelectAreaButton() const;
    // A uniformly drawn area among those with a button (0 without any), on the shared generator.
    unsigned char GetRandomArea() const;
    void SetTeamSelectArea(unsigned char area, const pf::Float2& offset);
    void addMapUserInfo(unsigned char area, bool teamMate);
    void AddUserInMap(unsigned char area, unsigned char count, bool teamMate);
    void RefreshMapUser();
    void TouchAreaMapUI(const pf::Float2& point);

    // ---- Read by the game and its tests ----
    const std::vector<pf::Button*>& GetAreaButtons() const { return m_vecAreaButtons; }
    pf::Button* GetAreaButton(unsigned char area) const;
    // The tile image of an area's button, or none.
    pf::ImageNode* GetTileImage(unsigned char area) const { return TileImage(GetAreaButton(area)); }
    bool IsTeamMemberShown() const;
    pf::Rgb8 GetTeamMemberColor() const;
    int GetAreaUserCount(unsigned char area) const;
    std::size_t GetPendingUserCount() const { return m_mapPendingUsers.size(); }
    pf::SceneNode* GetMapNode() const { return m_pMapNode; }
    pf::SceneNode* GetPanel() const;
    pf::Button* GetMiniMapButton() const;
    pf::OffscreenCanvas* GetRenderTarget() const { return m_pRenderTarget.get(); }
    pf::ShaderProgram* GetGrayProgram() const { return m_pGrayProgram.get(); }
    const pf::Float2& GetMapOrigin() const { return m_vMapOrigin; }
    const pf::Float2& GetViewHalfSize() const { return m_vViewHalfSize; }
    const pf::Rect2& GetFullViewport() const { return m_rFullViewport; }
    // min x, min z, max x, max z in scaled world units.
    const pf::Float4& GetBounds() const { return m_vBounds; }
    unsigned char GetLargestArea() const { return m_byLargestArea; }
    int GetTeamMemberHP() const { return m_iTeamMemberHP; }
    const pf::Float3& GetTeamMemberPosition() const { return m_vTeamMemberPos; }
    const pf::Float3& GetTeamMemberFacing() const { return m_vTeamMemberDir; }
    bool IsRenderRequested() const { return m_bRenderRequested; }

    // The 0.1 s step from the start of the match.
    void UpdateUI();

private:
    void onSelectAreaButton(pf::SceneNode* sender, int type);
    void onSelectAreaButtonOK(int type);
    void onSelectAreaButtonCancle(int type);
    void onOpenAreaMapButton(int type);
    void onCloseAreaMapButton(int type);
    void onCancelPingMark(int type);
    void onTouchAreaMapUI(int type);
    void createMapChildUI(pf::ImageNode* tile);
    void CalculateMapSize(const std::vector<const Table_Tile_Map*>& tiles);
    void EndSelection();
    void PlayButtonSound() const;
    static pf::ImageNode* TileImage(const pf::Button* button);
    pf::SceneNode* Node(Key key) const { return Get<pf::SceneNode>(key); }
    pf::VectorLines2D* Lines(Key key) const;
    unsigned char FrameArea() const;
    void SetFrameArea(unsigned char area);

    GameScene* m_pGameScene = nullptr;
    pf::SceneNode* m_pMapNode = nullptr;
    std::vector<pf::Button*> m_vecAreaButtons;
    std::vector<unsigned char> m_vecUserCounts;
    std::multimap<unsigned char, bool> m_mapPendingUsers;
    pf::Ref<pf::ShaderProgram> m_pGrayProgram;
    pf::Ref<pf::ShaderBinding> m_pSavedProgram;
    bool m_bProgramSaved = false;
    pf::Ref<pf::ShaderBinding> m_pGrayProgramState;
    bool m_bRenderRequested = false;
    pf::Ref<pf::OffscreenCanvas> m_pRenderTarget;
    pf::Float2 m_vMapOrigin;
    pf::Float2 m_vViewHalfSize;
    pf::Rect2 m_rFullRect;
    pf::Rect2 m_rFullViewport;
    pf::Float3 m_vTeamMemberPos;
    pf::Float3 m_vTeamMemberDir;
    int m_iTeamMemberHP = 0;
    BR_MINIMAP_TYPE m_eState = BR_MINIMAP_SELECT_AREA;
    pf::Float4 m_vBounds;
    unsigned char m_byLargestArea = 0;
    float m_fCell = 0.0f;

    static std::vector<unsigned char> s_vecExceptArea;
};
