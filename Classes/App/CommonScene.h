// The base of every screen layer: the popup stack with its shared dim layer and input blocking, the
// outside-touch and back-key rules, the move of the shared windows between screens, the booster
// countdown, the chat filter test, empty network handlers and the common popups.
#pragma once

#include "Network/PacketReceiver.h"

#include "pf/Math.h"
#include "pf/Scene.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace pf
{
class IStringFilter;
class Touch;
} // namespace pf
class CommonUI;

// A screen layer's kind as GetSceneType reports it.
enum eSceneType
{
    SCENE_LOADING = 2,
    SCENE_LOBBY = 4,
    SCENE_TOWN = 5,
    SCENE_CUSTOM_TOWN = 6,
    SCENE_GAME = 7,
};

// Option of the disconnect popup; both values look and behave the same.
enum DisconnectPopupOption
{
    DISCONNECT_POPUP_NORMAL = 0,
    DISCONNECT_POPUP_SIGN_IN = 1,
};

class CommonScene : public pf::LayerNode, public pf::TextInputDelegate, public PacketReceiver
{
public:
    // Scene-child tags reserved on every screen.
    static constexpr int kTagDimLayer = 1;
    static constexpr int kTagInputPopup = 2;
    static constexpr int kTagLogLabel = 11;
    static constexpr int kTagLoadingPopup = 12;
    static constexpr int kTagDisconnectPopup = 46;
    // The shared windows that follow the player from screen to screen.
    static constexpr int kFirstSharedTag = 1;
    static constexpr int kLastSharedTag = 23;

    static constexpr int kZInputPopup = 20000;
    static constexpr int kZLoadingPopup = 21000;
    static constexpr int kZDisconnectPopup = 21100;

    // Children of the text-input panel.
    static constexpr int kTagInputText = 3;
    static constexpr int kTagInputBackground = 5;
    static constexpr int kTagInputOk = 6;
    static constexpr int kTagInputCancel = 7;
    // Children of the disconnect frame.
    static constexpr int kTagDisconnectBody = 1;
    static constexpr int kTagDisconnectOk = 2;

    // Booster times count down once per minute of frame time, shared by all screens.
    static constexpr float kBoosterMinute = 60.0f;

    struct PopupEntry
    {
        pf::SceneNode* m_pPopup = nullptr;
        bool m_bCloseByOutsideTouch = false;
        bool m_bDimBackground = false;
        // A popup taken out of the tree while open stays valid until its entry goes.
        pf::Ref<pf::SceneNode> m_hold;
    };

    using InputValidator = std::function<bool(const std::string&)>;

    CommonScene();
    ~CommonScene() override;

    // ---- Network handlers (the base ignores everything) ----
    void OnError(std::uint64_t code, int opcode) override;
    virtual eSceneType GetSceneType() const = 0;
    virtual void OnConnect(int tag, bool success);
    virtual void OnDisconnect(int tag);
    virtual void OnError(int tag, int code, const char* text);
    virtual bool OnReceive(int tag, const char* data, int length);
    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    // ---- Text-input delegate ----
    void editBoxEditingDidBegin(pf::TextInput* input) override;
    void editBoxEditingDidEnd(pf::TextInput* input) override;
    void editBoxTextChanged(pf::TextInput* input, const std::string& text) override;
    void editBoxReturn(pf::TextInput* input) override;

    // True and writes nothing: screens without map objects hit nothing to stop at.
    virtual bool SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal,
                                     bool skipFrustumTest);

    virtual bool init();
    // Re-applies the blocking of the newest popup when the screen comes back into view.
    void onEnterTransitionDidFinish() override;

    // ---- Popup stack ----
    // A node already on the stack moves to the front with the new flags.
    void openPopup(pf::SceneNode* popup, bool closeByOutsideTouch, bool dimBackground);
    // The newest entry whose node has the tag.
    void closePopup(int tag);
    // The node's own entry.
    void closePopup(pf::SceneNode* popup);
    void closePopupFront();
    bool isPopupOpened() const { return !m_PopupList.empty(); }
    // Places the dim layer under the newest popup that asks for it, or hides it.
    void resetPopupBG();
    const std::list<PopupEntry>& GetPopupList() const { return m_PopupList; }

    // True when the newest popup closes on an outside touch and a touch lies outside it.
    bool checkTouchPopupOutSide(const std::vector<pf::Touch*>& touches) const;
    void onTouchPopupOutSide();

    // Hands the windows of tags 1-23 of from over to to.
    static void moveCommonUIAll(CommonScene* from, CommonScene* to);
    // The back key: true when a window or the text-input popup took it.
    bool processBackKeyRelease();

    // Per-frame base work of the title, town and battle screens.
    void CommonSceneUpdate(float dt);
    // Seconds gathered towards the next booster minute (shared by all screens).
    static float GetBoosterAccumulator();
    static void SetBoosterAccumulator(float seconds);

    bool MustBeFilteredChat(const char* senderNickname) const;
    void SetMyClientDataForPlatform(bool flag);
    void DEBUGLOG(const std::string& text, bool append);
    void QuitGame();

    // Hooks that do nothing in this build.
    void OnOpenedCommonUI(CommonUI* ui);
    void OnClosedCommonUI(CommonUI* ui);
    void ShowSelectedNetTag();
    void InitLogUI();
    void Log(const std::string& text);
    void ToggleShowLog();
    void ClearLog();

    // ---- Common popups ----
    void ShowLoadingPopup();
    void CloseLoadingPopup();
    void ShowDisconnectPopup(const char* text, DisconnectPopupOption option,
                             const std::function<void()>& onOk);
    void CloseDisconnectPopup();
    void openInputPopup(const InputValidator& onOk, const InputValidator& onReturn, int maxLength,
                        pf::IStringFilter* filter, const std::string& initialText,
                        pf::TextInput::InputMode mode);
    void closeInputPopup();
    void menuInputPopupOkCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuInputPopupCancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void ShowQuitPopup(const char* text);

    pf::SceneNode* GetLoadingPopup() const { return m_pLoadingPopup; }
    pf::SceneNode* GetDisconnectOkButton() const { return m_pDisconnectOkButton; }

protected:
    // Input after a close: the whole screen with no popup left, else the newest popup's blocking.
    void onPopupClose();

private:
    // Pauses the screen, then lets through the popup, its ancestors and the children in front.
    void blockInputBelow(pf::SceneNode* popup);
    // Re-adds the dim layer with the popup's z-order just before the popup, and shows it.
    void placeDimLayerUnder(pf::SceneNode* popup);
    pf::SceneNode* dimLayer() const { return getChildByTag(kTagDimLayer); }
    // Hides the entry's node, drops the entry and restores input.
    void dropEntry(std::list<PopupEntry>::iterator it);
    // Drops the node's entry without touching the node or the input.
    void forgetPopup(pf::SceneNode* popup);
    pf::TextInput* inputPopupText() const;

    std::list<PopupEntry> m_PopupList;
    InputValidator m_fnInputOk;
    InputValidator m_fnInputReturn;
    pf::SceneNode* m_pLoadingPopup = nullptr;
    pf::SceneNode* m_pDisconnectOkButton = nullptr;
};
