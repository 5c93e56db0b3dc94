// The help screens of layout-file windows: a popup built in code that is told which window it
// explains, which of that window's nodes to number and which widgets to switch off while open.
// Shown, it lifts the numbered nodes above itself, puts a numbered marker beside each, lists one
// explanation per number and offers a close button; hidden, it gives all of it back.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <string>
#include <vector>

namespace pf
{
class ImageNode;
class Label;
class SceneNode;
class Widget;
} // namespace pf

class IUIPopupHelpScreenBase : public IUIPopupBase
{
public:
    // Keys of the help screen's own registry; + i for highlight node i.
    enum Key : int
    {
        KEY_CLOSE_BUTTON = 100,
        KEY_CLOSE_ICON = 101,
        KEY_NUMBER = 200,
        KEY_NUMBER_LABEL = 300,
        KEY_DESC = 400,
        KEY_DESC_NUMBER_LABEL = 500,
        KEY_DESC_LABEL = 600,
    };

    bool Initialize() override;
    // Lifts the highlight nodes and switches the listed widgets off, then shows.
    void Show(bool refresh) override;
    // Puts the nodes back and the widgets' touch as it was, then hides.
    void Hide() override;

    void DependsOn(IUserInterface* window) { m_pDependsOn = window; }
    // The first count nodes, in numbering order; once, after Initialize.
    template <class... Nodes> void SetupHighlightNodesInOrder(int count, Nodes*... nodes)
    {
        SetupHighlightNodes(First<pf::SceneNode>(count, {static_cast<pf::SceneNode*>(nodes)...}));
    }
    // The first count widgets; further arguments are ignored.
    template <class... Widgets> void SetupDisableWidgetsWhileOpen(int count, Widgets*... widgets)
    {
        for (pf::Widget* widget : First<pf::Widget>(count, {static_cast<pf::Widget*>(widgets)...}))
            m_vecDisableWidget.push_back(widget);
    }
    int GetAllBaseWidgetCount() const { return static_cast<int>(m_vecHighlightNode.size()); }
    void SetEnableWidgetTouchEvent(bool on);
    void BringForward();
    void SendBackward();

    IUserInterface* GetDependsOn() const { return m_pDependsOn; }
    const std::vector<pf::SceneNode*>& GetHighlightNodes() const { return m_vecHighlightNode; }
    const std::vector<pf::Widget*>& GetDisableWidgets() const { return m_vecDisableWidget; }
    const std::vector<std::string>& GetDescriptions() const { return m_vecDescription; }

protected:
    virtual pf::ImageNode* CreateNumberBackground();
    virtual pf::Label* CreateNumberLabel(const pf::Extent2& size, int number);
    virtual pf::Label* CreateDescLabel();
    // Each member places its markers and blocks.
    virtual void PostSetupHighlightNodes() = 0;

    // The registry's node of key + index.
    pf::SceneNode* Keyed(int key, std::size_t index = 0) const;
    static void SetNumber(pf::Label* label, int number);

    IUserInterface* m_pDependsOn = nullptr;
    pf::Ref<pf::SceneNode> m_numberLayer;
    pf::Ref<pf::SceneNode> m_descLayer;
    std::vector<pf::SceneNode*> m_vecHighlightNode;
    std::vector<std::string> m_vecDescription;
    std::vector<pf::Widget*> m_vecDisableWidget;

private:
    template <class T> static std::vector<T*> First(int count, std::initializer_list<T*> all)
    {
        std::vector<T*> out;
        out.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (T* item : all)
            if (static_cast<int>(out.size()) < count)
                out.push_back(item);
        return out;
    }
    void SetupHighlightNodes(const std::vector<pf::SceneNode*>& nodes);
    void InitNumbers();
    void InitDescriptions();

    // Whether the nodes are lifted now, and the listed widgets' touch before the showing.
    bool m_bLifted = false;
    std::vector<bool> m_vecTouchBefore;
};
