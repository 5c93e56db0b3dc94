// The base of the code-built help overlays: a full-screen window over a screen that puts numbered
// markers beside the controls it explains, lists one explanation text per number and offers a back
// button. Controls stay recognisable by being lifted above the overlay's darkening while it is open
// (and put back when it closes), by holes in the darkening, or by pictures the overlay draws.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <map>
#include <string>
#include <vector>

namespace pf
{
class Button;
class ImageNode;
class Label;
class SceneNode;
} // namespace pf

class HelpPopupBaseUI : public CommonUI
{
public:
    // A widget lifted into the overlay. The references keep both alive while the widget is away
    // from its parent; the place is its position in that parent when lifted, where it stands again
    // after the closing.
    struct StMovedNode
    {
        pf::Ref<pf::SceneNode> pNode;
        pf::Ref<pf::SceneNode> pPrevParent;
        bool bCleanup = false;
        pf::Float2 place;
    };
    // A lifted button and whether it took touches before it was lifted.
    struct StTouchOffButton
    {
        pf::Ref<pf::Button> pButton;
        bool bWasTouchEnabled = true;
    };

    // Node tags inside a label block.
    static constexpr int kTagLabelEntry = 25000; // + the entry's ordinal from 0 (left to right)
    static constexpr int kTagLabelText = 25001;
    static constexpr int kTagLabelNumber = 25002;
    // The device language that lays label blocks out right to left (Arabic).
    static constexpr int kRightToLeftLanguage = 12;
    static constexpr int kNumberSpriteZOrder = 300;

    HelpPopupBaseUI();
    ~HelpPopupBaseUI() override;

    // Shows every marker, then the overlay's own opening work; nothing when the overlay is open
    // already (a second lifting and switching off would be taken for the screen's own state and
    // given back at the closing).
    void onOpenUI(CommonScene* scene) override;
    // Hides every marker, puts the lifted widgets back where they stood, then the overlay's own
    // closing work. A lifting with clean-up stopped the widgets' actions: an overlay whose owner
    // runs animations on them has the owner start them again in its closing work.
    void onCloseUI(CommonScene* scene) override;

    virtual void backButtonCallback() = 0;
    virtual void onOpenHelpPopupUI(CommonScene* scene) = 0;
    virtual void onCloseHelpPopupUI(CommonScene* scene) = 0;

    // One marker by its creation ordinal; false (nothing changed) outside the markers.
    bool SetVisibleNumSprite(int index, bool visible);
    // The parts below are built without being attached when the parent is null.
    pf::Button* AddBackButton(pf::SceneNode* parent);
    // A numbered badge at a position in the parent's space; none when its image cannot be loaded.
    pf::ImageNode* AddNumberSprite(pf::SceneNode* parent, int number, const pf::Float2& position);
    pf::Label* AddCustomLabel(pf::SceneNode* parent, const std::string& text, const pf::Float2& position,
                              const pf::Extent2& dimensions);
    // One block of explanations (marker number -> language text id) from position down, in rising
    // number order; the entry of ordinal breakAt (from 1) starts a second column columnOffset to
    // the right. Advances position, except right to left (Arabic device language).
    void AddLanguageLabel(const std::map<int, int>& labels, pf::SceneNode* parent, pf::Float2& position,
                          float spacing, float fontSize, const pf::Extent2& dimensions, int breakAt,
                          float columnOffset);
    // The block right to left: texts right-aligned in one column as wide as the widest, each marker
    // 10 units right of the column.
    void AddArabStyleLabel(const std::map<int, int>& labels, pf::SceneNode* parent, pf::Float2 position,
                           float spacing, float fontSize, const pf::Extent2& dimensions);
    // Lifts a widget into the overlay at the same place on screen, with its z-order and tag.
    void ChangeParent(pf::SceneNode* node, bool cleanup);
    // The same for a button, which takes no touches while lifted.
    void ChangeParent(pf::Button* button, bool cleanup);

    const std::vector<StMovedNode>& GetMovedNodes() const { return m_vecMovedNode; }
    const std::vector<StTouchOffButton>& GetTouchOffButtons() const { return m_vecTouchOffButton; }
    const std::vector<pf::Ref<pf::ImageNode>>& GetNumSprites() const { return m_vecNumSprite; }

protected:
    // Visible size and origin of the screen.
    static pf::Extent2 VisibleSize();
    static pf::Float2 VisibleOrigin();
    // Takes every marker off its parent and forgets it: an overlay built again for a new owner.
    void RemoveNumSprites();

private:
    void Lift(pf::SceneNode* node, bool cleanup);
    void RestoreLifted();

    std::vector<StMovedNode> m_vecMovedNode;
    std::vector<StTouchOffButton> m_vecTouchOffButton;
    std::vector<pf::Ref<pf::ImageNode>> m_vecNumSprite;
    std::vector<pf::Ref<pf::Label>> m_vecArabLabel; // working list of the right-to-left layout
    // Whether the opening work is done and not yet undone by a closing.
    bool m_bOpenWorkDone = false;
};
