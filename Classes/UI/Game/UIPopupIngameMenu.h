// The in-battle menu popup (scene child 112): the picture of the current game mode and the close,
// exit, options and help buttons. Built in code, kept by the battle scene.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

namespace pf
{
class SceneNode;
}
class GameScene;

class UIPopupIngameMenu : public IUIPopupBase
{
public:
    static constexpr int kZOrder = 5200;
    // Tags of the two map-specific mode pictures (map slot 17 in mode 0, map slot 13 in mode 1).
    static constexpr int kTagPicture17Mode0 = 0x1100;
    static constexpr int kTagPicture13Mode1 = 0x0D01;

    // The widgets by key.
    enum Key
    {
        KEY_EXIT = 0,
        KEY_CLOSE = 1,
        KEY_OPTION = 2,
        KEY_HELP = 3,
    };

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    void FillDefaultPopupInfo() override;

    void CallbackClose();
    void CallbackExit();
    void CallbackOption();
    void CallbackHelp();
    // In battle royale only while its mini-map is displayed; never in the shooting range.
    bool CanShowHelpButton() const;

    pf::SceneNode* GetModeContainer() const { return m_pModeContainer; }

private:
    void AddModePicture(unsigned char mode, unsigned char mapType, int tag, float captionSize,
                        float captionOffset);

    pf::SceneNode* m_pModeContainer = nullptr;
};
