// The window registry of one scene: its layout-file windows by tag, the one place where other
// code finds, shows, hides, toggles, refreshes and re-orders a window of that scene. Windows are
// children of the scene and not owned here. A wrong tag or class is a programming error and
// raises a runtime error with a fixed text.
#pragma once

#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/IUserInterface.h"
#include "UI/Foundation/UITagRow.h"
#include "UtilFunction/UtilLanguage.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

template <class Scene, class Tag> class UIMediator
{
public:
    static constexpr const char* kInvalidUI = "Invalid UI searching.";
    static constexpr const char* kCannotCast = "Cannot be down-casting.";
    static constexpr const char* kNullUI = "UI must not be null!";
    static constexpr const char* kNullScene = "The scene must not be null!";

    explicit UIMediator(Scene* scene) : m_pScene(scene)
    {
        if (!scene)
            throw std::runtime_error(kNullScene);
    }
    UIMediator(const UIMediator&) = delete;
    UIMediator& operator=(const UIMediator&) = delete;
    virtual ~UIMediator() = default;

    virtual bool IsMessageOn() const = 0;
    virtual bool HasCustomShowFunc(Tag tag) const = 0;

    // Nothing for custom-show tags or while a message is on; else the window's own Show.
    virtual void Show(Tag tag, bool refresh)
    {
        if (HasCustomShowFunc(tag) || IsMessageOn())
            return;
        if (IUserInterface* ui = Find(tag))
            ui->Show(refresh);
    }
    virtual void Hide(Tag tag)
    {
        if (IUserInterface* ui = Find(tag))
            ui->Hide();
    }
    // Neither the custom-show set nor the message check applies.
    virtual void Toggle(Tag tag)
    {
        if (IUserInterface* ui = Find(tag))
            ui->Toggle();
    }
    virtual void Refresh(Tag tag)
    {
        if (IUserInterface* ui = Find(tag))
            ui->Refresh();
    }
    virtual bool IsDisplayed(Tag tag)
    {
        const IUserInterface* ui = Find(tag);
        return ui && ui->IsDisplayed();
    }
    virtual void SetLocalZOrder(Tag tag, int z)
    {
        if (IUserInterface* ui = Find(tag))
            ui->setLocalZOrder(z);
    }

    // The first window of a tag stays; a later one is not registered.
    void Store(IUserInterface* ui, Tag tag)
    {
        if (!ui)
            throw std::runtime_error(kNullUI);
        if (m_mapUI.emplace(tag, ui).second)
            m_vecOrder.push_back(tag);
    }

    // The window of the tag as T; never creates one (load on-demand tags first).
    template <class T> T* GetValidUI(Tag tag) const
    {
        IUserInterface* ui = Find(tag);
        if (!ui)
            throw std::runtime_error(kInvalidUI);
        T* typed = dynamic_cast<T*>(ui);
        if (!typed)
            throw std::runtime_error(kCannotCast);
        return typed;
    }

    // Whether a registered window outside the list is displayed; the list is used up on the way.
    bool IsAnyDisplayedExcept(std::vector<Tag>&& tags)
    {
        for (const Tag tag : m_vecOrder)
        {
            const auto it = std::find(tags.begin(), tags.end(), tag);
            if (it != tags.end())
            {
                tags.erase(it);
                continue;
            }
            if (m_mapUI.at(tag)->IsDisplayed())
                return true;
        }
        return false;
    }

    void ShowErrorCodePopup(int code)
    {
        AlertPopupUI::OpenAlertPopup(m_pScene, UtilLanguage::GetErrorCodeString(code),
                                     AlertPopupUI::Callback(), 3);
    }

    Scene* GetScene() const { return m_pScene; }
    // Whether the tag has a window (on-demand tags: before LoadUI).
    bool HasUI(Tag tag) const { return m_mapUI.count(tag) != 0; }
    std::size_t GetUICount() const { return m_mapUI.size(); }
    // The tags in the order they were stored.
    const std::vector<Tag>& GetStoredTags() const { return m_vecOrder; }

protected:
    // Makes the row's window, gives it its node tag and z-order, registers it and adds it to the
    // scene; nothing without a row.
    void LoadFromRow(Tag tag, const UITagRow* row, int nodeTag)
    {
        if (!row || !row->funcCreate)
            return;
        IUserInterface* ui = row->funcCreate();
        if (!ui)
            throw std::runtime_error(kNullUI);
        ui->setTag(nodeTag);
        ui->setLocalZOrder(row->iZOrder);
        Store(ui, tag);
        m_pScene->addChild(ui, row->iZOrder);
    }

    IUserInterface* Find(Tag tag) const
    {
        const auto it = m_mapUI.find(tag);
        return it == m_mapUI.end() ? nullptr : it->second;
    }

    Scene* m_pScene;

private:
    std::unordered_map<Tag, IUserInterface*> m_mapUI;
    // Insertion order, so that walks over the windows are stable.
    std::vector<Tag> m_vecOrder;
};
