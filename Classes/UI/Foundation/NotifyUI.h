// Short transient notices stacked near the top of the screen (scene-child tag 23): each box fades
// in, stays, fades out and removes itself; a newer one shows at the anchor line and pushes the
// older ones up. The window closes itself when its last box is gone.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Math.h"

#include <string>
#include <vector>

class NotifyUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 23;
    static constexpr int kRegistZOrder = 210;
    static constexpr std::uint8_t kRegistStyle = 8;
    static constexpr float kBoxHeight = 55.0f;

    static NotifyUI* openUI(CommonScene* scene, int parentTag = 0, int zOrder = kRegistZOrder,
                            const char* layoutFile = nullptr);
    // Built but neither added nor opened; none on failure.
    static NotifyUI* create(const char* layoutFile = nullptr);

    NotifyUI();

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "NotifyUI"; }
    void onCloseUI(CommonScene* scene) override;

    void beginNotify(float seconds, const std::string& text, const pf::Rgba8& color);
    void beginNotify(int zOrder, float seconds, const std::string& text, const pf::Rgba8& color);
    pf::SceneNode* CreateMsgBox(const std::string& text, float seconds, const pf::Rgba8& color);
    void DeleteMsgBox(pf::SceneNode* box);

    // How long a notice stays when its poster names no time.
    float GetNoticeTime() const { return m_fNoticeTime; }
    pf::LayerNode* GetMessageLayer() const { return m_pMessageLayer; }
    const pf::Float2& GetAnchor() const { return m_anchor; }
    float GetStackHeight() const { return m_fStackHeight; }

private:
    pf::LayerNode* m_pMessageLayer = nullptr;
    pf::Float2 m_anchor;
    float m_fGap = 3.0f;
    float m_fNoticeTime = 3.0f;
    float m_fStackHeight = 0.0f;
    // The first boxes made, kept with their fades for later notices: once they have faded out a notice
    // builds no nodes, and one as long as the last on its box builds no actions either.
    struct KeptBox
    {
        pf::Ref<pf::SceneNode> box;
        pf::Ref<pf::Sequence> boxFade;
        pf::Ref<pf::Sequence> labelFade;
        float stay = -1.0f;
        bool spare = false;
    };
    std::vector<KeptBox> m_keptBoxes;
};
