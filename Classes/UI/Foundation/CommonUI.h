// The base of the code-built windows: a layer that builds its widgets in code, registers a fixed
// scene-child tag, a popup style and a z-order, and opens and closes itself on a screen. One
// instance per screen, found by its tag, kept hidden between uses.
#pragma once

#include "pf/Input.h"
#include "pf/Math.h"
#include "pf/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CommonScene;
class WidgetComposite;

namespace pf
{
class IStringFilter;
}

class CommonUI : public pf::LayerNode
{
public:
    // Popup style bits.
    static constexpr std::uint8_t kStylePopup = 0x01;        // on the screen's popup stack
    static constexpr std::uint8_t kStyleDim = 0x02;          // with kStylePopup: over the dim layer
    static constexpr std::uint8_t kStyleOutsideClose = 0x04; // with kStylePopup: a touch outside closes
    static constexpr std::uint8_t kStyleNoBackKey = 0x08;    // the back key ignores the window
    static constexpr std::uint8_t kStyleOwnTouches = 0x20;   // own all-at-once touch listener while open

    CommonUI();
    ~CommonUI() override;

    virtual void initMatchedStringToTag() {}
    virtual bool createUIByProgramer() = 0;
    virtual int getRegistTag() = 0;
    virtual std::uint8_t getRegistPopupStyle() = 0;
    virtual int getRegistZOrder() = 0;
    virtual const char* getUIClassName() = 0;
    // The window's visibility (an open window that something else hid is not opened).
    virtual bool isOpened();
    virtual bool isBackkeyDisable();
    virtual void onBackKeyRelease(CommonScene* scene);
    virtual void InitWidgetComposite() {}
    virtual void PostSettingForWidgetComposite() {}
    // Controller navigation of windows is not part of this system: the hooks answer false.
    virtual bool OnControllerKeyDown(void* /*controller*/, int /*keyCode*/, void* /*event*/) { return false; }
    virtual bool OnControllerKeyUp(void* /*controller*/, int /*keyCode*/, void* /*event*/) { return false; }
    virtual bool OnControllerAxisEvent(void* /*controller*/, int /*axis*/, void* /*event*/) { return false; }
    virtual void onOpenUI(CommonScene* /*scene*/) {}
    virtual void onCloseUI(CommonScene* /*scene*/) {}

    // The cached node of the tag when there is one (it need not be a direct child), else the
    // layer's own lookup among its children.
    pf::SceneNode* getChildByTag(int tag) const override;

    void openUISelf(CommonScene* scene, int previousWindowTag, int zOrder);
    void closeUISelf(CommonScene* scene);
    void onOpenUIFixed(CommonScene* scene);
    void onCloseUIFixed(CommonScene* scene);

    // Tags the node and keeps it for fast lookup (not owned).
    void cacheTag(int tag, pf::SceneNode* node);
    pf::SceneNode* getChildByCachedTag(int tag) const;
    // Code-built windows have no layout file: nothing is built.
    bool createUIFromFile(const std::string& fileName);

    bool isOpenedFlag() const { return m_bOpened; }
    CommonScene* getScene() const { return m_pScene; }
    // The screen that now owns the window (the shared windows move to the next screen).
    void setScene(CommonScene* scene) { m_pScene = scene; }
    int getPreviousWindowTag() const { return m_iPrevWindowTag; }

    // The process-wide string filter that labels and text inputs pass their texts through.
    static pf::IStringFilter* GetStringFilterImpl();

protected:
    // The opening convention: none without a scene; the scene's child with the tag when there is
    // one; otherwise a new window from make, built from the file when one is given, else in code,
    // and added to the scene. A window that cannot be built is destroyed and none returned.
    static CommonUI* FindOrCreate(CommonScene* scene, int tag, const std::function<CommonUI*()>& make,
                                  const char* fileName);
    // A new window from make, tagged and built; none (and destroyed) when building fails.
    static CommonUI* Construct(const std::function<CommonUI*()>& make, const char* fileName);
    template <class T> static T* FindOrCreate(CommonScene* scene, const char* fileName)
    {
        return dynamic_cast<T*>(FindOrCreate(
            scene, T::kRegistTag, [] { return new T(); }, fileName));
    }

private:
    std::map<int, pf::SceneNode*> m_mapCachedTag;
    // Controller navigation: nothing fills these here.
    [[maybe_unused]] std::uint64_t m_ulFocusState = 0;
    std::vector<WidgetComposite*> m_vecComposites;
    WidgetComposite* m_pRootComposite = nullptr;
    std::map<std::string, int> m_mapStringToTag;

    CommonScene* m_pScene = nullptr;
    int m_iPrevWindowTag = -1;
    bool m_bOpened = false;
    pf::Ref<pf::MultiTouchListener> m_touchListener;
};

// The shared numbering of the screens' code-built windows: scene-child tag, popup style and z-order
// that each window class registers.
struct CommonUIRegistration
{
    int tag;
    const char* className;
    std::uint8_t style;
    int zOrder;
};

// Every registration, by rising tag.
const std::vector<CommonUIRegistration>& GetCommonUIRegistrations();
// The registration of a window class, or none.
const CommonUIRegistration* FindCommonUIRegistration(const std::string& className);

// Clan texture-sheet cells (x, y, width, height in texels).
pf::Rect2 getDefaultGuildMarkImageRect(unsigned char index);
pf::Rect2 getGuildGradeImageRect(unsigned char grade);
