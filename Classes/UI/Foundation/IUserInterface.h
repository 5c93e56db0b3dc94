// The base of every window built from a layout file: a layout panel owning the widget tree of its
// file, registries that find those widgets by name and by integer key, and the window life cycle
// (initialised, displayed, shown, hidden, toggled).
#pragma once

#include "pf/Core.h"
#include "pf/Widgets.h"

#include <rapidjson/fwd.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CommonScene;

class IUserInterface : public pf::Panel
{
public:
    // Where the lookup lines say they come from.
    static constexpr const char* kTemplateSource = "jni/../../../Classes/UI/Foundation/IUserInterface.inl";
    static constexpr const char* kSource = "jni/../../../Classes/UI/Foundation/IUserInterface";

    IUserInterface();
    ~IUserInterface() override;

    // ---- Life cycle (virtual slots in this order) ----
    // Builds the window once its layout file has been read; true on success.
    virtual bool Initialize() = 0;
    virtual void Refresh() = 0;
    // With refresh, Refresh() first (also when displayed); then, when initialised and not yet
    // displayed, the window becomes displayed and visible.
    virtual void Show(bool refresh);
    virtual void Hide();
    // The layout file to read; empty for windows that build themselves in code.
    virtual std::string GetJsonFileName() const { return std::string(); }
    virtual void onBackKeyRelease(CommonScene* screen);
    // Whether the town's back key reaches this window when it is the front-most one displayed.
    virtual bool TakesBackKey() const { return false; }

    void setVisible(bool visible) override { pf::Panel::setVisible(visible); }
    bool isVisible() const override { return pf::Panel::isVisible(); }

    void Toggle();
    bool HasInitialized() const { return m_bInitialized; }
    bool IsDisplayed() const { return m_bDisplayed; }

    // Reads and builds the layout file; a file that is missing, not JSON or not an object at its
    // root changes nothing but for one error line naming it and why. Otherwise the file's names
    // replace the whole name registry.
    void LoadJsonFile(std::string fileName);
    // The same for layout text already in memory (its error line names it "text").
    void LoadJsonData(const char* data, std::size_t length);

    // ---- Name registry ----
    bool IsRegistered(std::string_view name) const
    {
        return m_mapNameRegistry.find(name) != m_mapNameRegistry.end();
    }
    // The first node registered under a name keeps it.
    void Register(const std::string& name, pf::SceneNode* node) { m_mapNameRegistry.emplace(name, node); }
    // The node as widget kind T; null (with an assertion line) when the name is unknown, its node
    // is null or of another kind.
    template <class T> T* Get(std::string_view name) const;
    // The same without the assertion line, for widgets a layout may leave out.
    template <class T> T* GetIfAny(std::string_view name) const
    {
        return IsRegistered(name) ? Get<T>(name) : nullptr;
    }

    // ---- Key registry (a window's own key enumeration or plain integers) ----
    template <class K, class = std::enable_if_t<std::is_integral_v<K> || std::is_enum_v<K>>>
    void Register(K key, pf::SceneNode* node)
    {
        m_mapKeyRegistry.emplace(static_cast<std::int32_t>(key), node);
    }
    template <class T, class K, class = std::enable_if_t<std::is_integral_v<K> || std::is_enum_v<K>>>
    T* Get(K key) const;
    template <class K> void Erase(K key) { m_mapKeyRegistry.erase(static_cast<std::int32_t>(key)); }
    // first == last erases that key; otherwise every key k with first <= k <= last.
    template <class K> void EraseRange(K first, K last);

    std::size_t GetNameCount() const { return m_mapNameRegistry.size(); }
    std::size_t GetKeyCount() const { return m_mapKeyRegistry.size(); }

protected:
    // Set by the derived Initialize once the window is built.
    bool m_bInitialized = false;

private:
    static void LogMissingName(std::string_view name, int line);
    static void LogKey(int line);
    static void LogWrongKind(const std::string& what);
    // Builds a parsed layout document; one that is not an object at its root changes nothing.
    void LoadDocument(const rapidjson::Value& document);

    bool m_bDisplayed = false;
    std::unordered_map<std::int32_t, pf::SceneNode*> m_mapKeyRegistry;
    std::map<std::string, pf::SceneNode*, std::less<>> m_mapNameRegistry;
    // Nodes of the layout that no record attached: the window holds them so that their names
    // stay valid (and Initialize may still attach them).
    std::vector<pf::Ref<pf::SceneNode>> m_vecHeldNodes;
};

template <class T> T* IUserInterface::Get(std::string_view name) const
{
    const auto it = m_mapNameRegistry.find(name);
    if (it == m_mapNameRegistry.end())
    {
        LogMissingName(name, 76);
        return nullptr;
    }
    if (!it->second)
    {
        LogMissingName({}, 80);
        return nullptr;
    }
    T* widget = dynamic_cast<T*>(it->second);
    if (!widget)
        LogWrongKind(std::string("\"").append(name).append("\""));
    return widget;
}

template <class T, class K, class> T* IUserInterface::Get(K key) const
{
    const auto it = m_mapKeyRegistry.find(static_cast<std::int32_t>(key));
    if (it == m_mapKeyRegistry.end())
    {
        LogKey(66);
        return nullptr;
    }
    if (!it->second)
    {
        LogKey(67);
        return nullptr;
    }
    T* widget = dynamic_cast<T*>(it->second);
    if (!widget)
        LogWrongKind("key " + std::to_string(static_cast<std::int32_t>(key)));
    return widget;
}

template <class K> void IUserInterface::EraseRange(K first, K last)
{
    if (first == last)
    {
        Erase<int>(static_cast<int>(first));
        return;
    }
    const auto low = static_cast<std::int32_t>(first);
    const auto high = static_cast<std::int32_t>(last);
    for (auto it = m_mapKeyRegistry.begin(); it != m_mapKeyRegistry.end();)
        it = it->first >= low && it->first <= high ? m_mapKeyRegistry.erase(it) : std::next(it);
}
