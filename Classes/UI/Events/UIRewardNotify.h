// The town's full-screen reward announcement (town tag 54): a ribbon, a title, one to five reward
// pictures with captions, an optional motion picture or a hero preview wearing the rewarded items,
// flashes, fireworks and a jingle. It cannot be closed during its first second; closing runs a
// one-shot callback.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"
#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Extras.h"
#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf
{
class Label;
}

class UIRewardNotify : public IUIPopupBase
{
public:
    struct CustomRewardData
    {
        std::string strTexture;
        pf::Rect2 rect;
        std::string strCaption;
    };

    static constexpr int kMaxPictures = 5;
    static constexpr int kNoMotion = -1;
    static constexpr int kGlowTag = 0;
    static constexpr float kLockSeconds = 1.0f;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/UIRewardNotify.json"; }
    void FillDefaultPopupInfo() override;

    // 0 small, 1 large, 2 large with celebration.
    virtual void SetType(std::uint8_t type) { m_btType = type; }
    std::uint8_t GetType() const { return m_btType; }
    // Removes the title and the pictures of the previous notice; the custom entries stay for the
    // notice being made.
    virtual void ClearImages();
    // Kinds 1-21; any other kind adds nothing.
    virtual void SetRewardImageNormal(std::uint8_t kind, std::uint32_t amount);
    // Kinds 22-255 make a title label; lower kinds none.
    virtual void SetTitle(std::uint8_t kind);
    virtual void SetRewardImageEquip(std::uint8_t hero, std::vector<int>&& items);
    virtual void PushBackCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                                          const std::string& caption)
    {
        m_vecCustomRewardData.push_back({texture, rect, caption});
    }
    const std::vector<CustomRewardData>& GetCustomRewardData() const { return m_vecCustomRewardData; }
    // Run once when the notice closes.
    virtual void SetCloseFunc(const std::function<void()>& func) { m_funcClose = func; }
    const std::function<void()>& GetCloseFunc() const { return m_funcClose; }
    virtual void SetMotionImage(int motion) { m_nMotion = motion; }
    int GetMotionImage() const { return m_nMotion; }
    // Both buttons; nothing while the notice is not yet closable.
    virtual void Close();

    bool IsClosable() const { return m_bClosable; }
    const std::vector<pf::SceneNode*>& GetRewardImages() const { return m_vecImages; }
    pf::Label* GetTitleLabel() const { return m_pTitle; }
    // 0-2.
    pf::FireworksEmitter* GetEmitter(int index) const
    {
        return index >= 0 && index < 3 ? m_apEmitters[index].get() : nullptr;
    }
    // The kinds' title text; empty for a kind that shows none (or whose table row is missing).
    static std::string TitleText(std::uint8_t kind);

private:
    void ClearData();
    void SetRewardImage(const std::string& texture, const pf::Rect2& rect, const std::string& caption);
    void AddMotionImage();
    void ArrangeImages();
    void Flash();
    void MakeTitleLabel(const std::string& text, const std::string& font);
    void AddImage(pf::SceneNode* node);

    std::uint8_t m_btType = 0;
    std::vector<pf::SceneNode*> m_vecImages;
    pf::Label* m_pTitle = nullptr;
    std::vector<CustomRewardData> m_vecCustomRewardData;
    int m_nMotion = kNoMotion;
    bool m_bClosable = true;
    std::function<void()> m_funcClose;
    pf::Ref<pf::FireworksEmitter> m_apEmitters[3];
    pf::Ref<pf::Action> m_pShowSequence;
};
