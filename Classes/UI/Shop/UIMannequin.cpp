/*
 * Shows the player's current hero as two 3D models, one per costume set, each drawn into its own
 * small canvas under the Base widget. Refresh removes the former pair and calls MakeSide once per
 * side, which fills the canvas and preview members passed to it by reference. The colour button
 * and the drag pad then act on both models through those members. The members are null before the
 * first build, after Hide and for a side that could not be made, so the handlers test them before
 * use.
 */
#include "UI/Shop/UIMannequin.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Extras.h"
#include "pf/Visual2D.h"

namespace
{
constexpr int kTargetSize = 100;
constexpr float kPreviewScale = 11.0f;

const StItemData* CostumeByKey(int key)
{
    return ReferenceManager::Item.Items().GetData(key);
}
} // namespace

void UIMannequin::FillDefaultPopupInfo()
{
    m_iSceneKind = 5;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIMannequin::Initialize()
{
    // A repeated call stops here, so the rotation pad and the button listeners are not added
    // twice.
    if (m_bInitialized)
        return false;
    auto* ribbon = Get<pf::NineSliceImage>("Ribbon");
    if (ribbon)
    {
        ribbon->setCapInsets(pf::Rect2(60, 5, 9, 35));
        ribbon->setContentSize(pf::Extent2(380, 60));
    }
    if (auto* head = Get<pf::SceneNode>("HeadText"); head && ribbon)
        head->setPosition(UtilGUI::CalcRelativeMovePos(head, ribbon, pf::Float2(0.5f, 0.5f), pf::Float2(0, 8),
                                                       pf::Float2(0.5f, 0.5f), false));
    if (auto* base = Get<pf::SceneNode>("Base"))
    {
        // The pad has no image and covers the middle 80% of Base: a Base of 500 x 300 gets a pad
        // of 400 x 240 centred at (250, 150). Order -1 keeps it beneath the siblings of order 0
        // and above.
        m_pRotationPad = pf::Button::create();
        m_pRotationPad->setScale9Enabled(true);
        const pf::Extent2 size = base->getContentSize();
        m_pRotationPad->setContentSize(pf::Extent2(size.width * 0.8f, size.height * 0.8f));
        m_pRotationPad->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        m_pRotationPad->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
        m_pRotationPad->setLocalZOrder(-1);
        m_pRotationPad->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                              { MannequinRotate(sender, type); });
        base->addChild(m_pRotationPad, -1);
    }
    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode*) { Hide(); });
    if (auto* change = Get<pf::Button>("ChangeButton"))
        change->addClickEventListener([this](pf::SceneNode*) { OnChangeColor(); });
    // The flag takes the base class's result, so after a failure there a later call runs the setup
    // again.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

// Expects both references to be null on entry, as ClearMannequin leaves them. Without Base or a
// canvas it returns early and they stay null; without a model the empty canvas is still added.
void UIMannequin::MakeSide(const char* effectName, const int (&costumes)[3], pf::OffscreenCanvas*& target,
                           PreviewCharacter*& preview)
{
    auto* base = Get<pf::SceneNode>("Base");
    if (!base)
        return;
    target = pf::OffscreenCanvas::create(kTargetSize, kTargetSize, pf::PixelFormat::RGBA8888,
                                         pf::DepthStencilFormat::Depth24Stencil8);
    if (!target)
        return;
    target->setKeepMatrix(true);
    target->setAutoDraw(true);
    target->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
    // The transparent background lets the widgets behind the canvas show around the model.
    target->setClearColor(pf::RgbaF(0, 0, 0, 0));
    target->setClearDepth(1.0f);
    target->setAnchorPoint(pf::Float2(0.5f, 0.5f));

    preview = PreviewCharacter::create(Common::GetMyClientData()->btCurrentChar);
    if (preview)
    {
        preview->setScale(kPreviewScale);
        preview->setRotation3D(pf::Float3(0, 0, 0));
        preview->setPosition3D(pf::Float3(0, -90, 0));
        target->addChild(preview);
        // A key the item table lacks puts nothing on.
        for (int key : costumes)
            if (const StItemData* item = CostumeByKey(key))
                preview->Equip(item->m_nItemNumber, item->m_byItemType);
        preview->RepeatAnimation(0, 0);
    }
    if (auto* effect = Get<pf::SceneNode>(effectName))
    {
        // Finds the middle of the effect widget whatever its anchor: at (100, 50) with anchor (0,
        // 0) and size 80 x 40 it is (140, 70). With anchor (0.5, 0.5) nothing is added.
        const pf::Float2 centre =
            effect->getPosition() +
            pf::Float2((0.5f - effect->getAnchorPoint().x) * effect->getContentSize().width,
                       (0.5f - effect->getAnchorPoint().y) * effect->getContentSize().height);
        // The canvas becomes a child of Base, so a centre measured in another parent's space has
        // to go through world space into Base's.
        const pf::Float2 inParent =
            effect->getParent() == base || !effect->getParent()
                ? centre
                : base->convertToNodeSpace(effect->getParent()->convertToWorldSpace(centre));
        target->setPosition(inParent + pf::Float2(0, -30));
    }
    base->addChild(target);
}

// Clearing must come first: MakeSide overwrites the pointers, and the former canvases would
// otherwise stay under Base with nothing left to remove them by.
void UIMannequin::Refresh()
{
    ClearMannequin();
    MakeSide("LeftEffect", kLeftCostumes, m_pLeftTarget, m_pLeftPreview);
    MakeSide("RightEffect", kRightCostumes, m_pRightTarget, m_pRightPreview);
}

// The models go before the canvases that hold them, and each gets Release while it is still
// attached. Setting the pointers to null makes a second call harmless, as when Refresh follows
// Hide.
void UIMannequin::ClearMannequin()
{
    for (PreviewCharacter** preview : {&m_pLeftPreview, &m_pRightPreview})
        if (*preview)
        {
            (*preview)->Release();
            (*preview)->removeFromParent();
            *preview = nullptr;
        }
    for (pf::OffscreenCanvas** target : {&m_pLeftTarget, &m_pRightTarget})
        if (*target)
        {
            (*target)->removeFromParent();
            *target = nullptr;
        }
}

void UIMannequin::Show(bool refresh)
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    IUIPopupBase::Show(refresh);
}

void UIMannequin::Hide()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    ClearMannequin();
    IUIPopupBase::Hide();
}

// Each model switches from its own present colour: 0 becomes 1, and 1 or a higher value becomes 0.
void UIMannequin::OnChangeColor()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    for (PreviewCharacter* preview : {m_pLeftPreview, m_pRightPreview})
        if (preview)
            preview->ChangeColor(static_cast<unsigned char>(preview->GetColor() == 0 ? 1 : 0));
}

// Turns both models about the vertical axis by the horizontal finger travel, one unit of angle per
// unit of distance. A touch that begins at x 120 and moves to 135 and then 130 adds 15 and then
// -5, so 10 in total.
void UIMannequin::MannequinRotate(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    auto* widget = dynamic_cast<pf::Widget*>(sender);
    if (!widget)
        return;
    if (type == pf::Widget::TouchEventType::Began)
    {
        m_fLastTouchX = widget->getTouchBeganPosition().x;
    }
    else if (type == pf::Widget::TouchEventType::Moved)
    {
        const float x = widget->getTouchMovePosition().x;
        const float delta = x - m_fLastTouchX;
        // Remembering this position makes the next move add just the new distance and not the
        // whole drag again.
        m_fLastTouchX = x;
        for (PreviewCharacter* preview : {m_pLeftPreview, m_pRightPreview})
            if (preview)
                preview->setRotation3D(pf::Float3(0, preview->getRotation3D().y + delta, 0));
    }
}
