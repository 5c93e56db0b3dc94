// The layout reader: turns a parsed layout document into nodes under a window. Creation runs type
// by type in a fixed order, then relative placement, then attachment. The working maps are
// process-wide, so one document is read at a time.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pf
{
class SceneNode;
class Widget;
} // namespace pf

class UIJsonParser
{
public:
    // Ordered, so that a name is found from a literal without building a string.
    using NodeMap = std::map<std::string, pf::SceneNode*, std::less<>>;

    // A node waiting for its relative placement and where its record is.
    struct Deferred
    {
        std::string name;
        pf::SceneNode* node = nullptr;
        rapidjson::SizeType index = 0;
        std::string type;
    };

    // Pending placements in the order they were found, looked up by name.
    class DeferredMap
    {
    public:
        using List = std::list<Deferred>;
        bool insert(Deferred entry);
        bool contains(const std::string& name) const { return m_byName.count(name) != 0; }
        List::iterator erase(List::iterator it);
        void clear();
        bool empty() const { return m_order.empty(); }
        std::size_t size() const { return m_order.size(); }
        List::iterator begin() { return m_order.begin(); }
        List::iterator end() { return m_order.end(); }

    private:
        List m_order;
        std::unordered_map<std::string, List::iterator> m_byName;
    };

    static constexpr const char* kLogTag = "UIJsonParser";
    // Deepest nesting of arrays and objects a layout file may have.
    static constexpr int kMaxNesting = 64;
    static constexpr const char* kThis = "this";

    static constexpr const char* kNotAnObject = "the root is not an object";

    // Strict UTF-8 JSON after an optional byte-order mark, parsed without recursion; false for
    // anything else (bad encoding, a NUL byte, deeper nesting than kMaxNesting), with `why` saying
    // what and at which offset of the text. Writes no log line.
    static bool ParseLayout(const char* data, std::size_t length, rapidjson::Document& out,
                            std::string* why = nullptr);
    // The same for a layout file's bytes, kept for the process per file name while the bytes stay
    // the same: windows of one layout are built again and again. Null, with one error line naming
    // the file and why, when it does not parse or its root is not an object; on every read.
    static std::shared_ptr<const rapidjson::Document> ParseLayoutFile(const std::string& name,
                                                                      const std::vector<std::uint8_t>& bytes);
    // The file read from the search roots and parsed as above; a missing or unreadable one is null
    // with one error line naming it.
    static std::shared_ptr<const rapidjson::Document> ReadLayoutFile(const std::string& name);
    // The error line of a layout that builds nothing: what it is (a file name) and why.
    static void LogBadLayout(const std::string& source, const std::string& why);

    // The only entry point: the map of every node created; the caller moves it out.
    static NodeMap& LoadAllUI(const rapidjson::Value& document, pf::SceneNode* root);

    static void CreateAllUI(const rapidjson::Value& document);
    static void CalcDeferredUIPosition(const rapidjson::Value& document, pf::SceneNode* root);
    // False while the target still waits for its own placement.
    static bool TryUseCalcFunc(const rapidjson::Value& record, pf::SceneNode* root, pf::SceneNode* node);
    static void SetupHierarchy(const rapidjson::Value& document, pf::SceneNode* root);

    // None for a type name outside the ten, and whenever the builder makes none.
    static pf::SceneNode* createWidget(const std::string& type, const rapidjson::Value& record);
    static pf::SceneNode* createNode(const rapidjson::Value& record);
    static pf::SceneNode* createScale9Sprite(const rapidjson::Value& record);
    static pf::SceneNode* createSprite(const rapidjson::Value& record);
    static pf::SceneNode* createButton(const rapidjson::Value& record);
    static pf::SceneNode* createLabel(const rapidjson::Value& record);
    static pf::SceneNode* createListView(const rapidjson::Value& record);
    static pf::SceneNode* createEditBox(const rapidjson::Value& record);
    static pf::SceneNode* createLayout(const rapidjson::Value& record);
    static pf::SceneNode* createLayerColor(const rapidjson::Value& record);
    static pf::SceneNode* createKeyLabel(const rapidjson::Value& record);

    // The keys every record may have.
    static void AdjustNodeProperties(const rapidjson::Value& record, pf::SceneNode* node);
    static void AdjustNodeProperties(const rapidjson::Value& record, pf::Widget* node);
    static bool NeedParentUI(const rapidjson::Value& record);
    // "PlatformEnabled" present without a first element that is true.
    static bool IsDisabledOnThisPlatform(const rapidjson::Value& record);

    // The ten node types in creation order.
    static const std::vector<std::string>& TypeOrder();

    static NodeMap uis;
    static DeferredMap deferredUIs;
    // Never emptied: names skipped for the platform in any document read so far.
    static std::unordered_set<std::string> skippedUIs;

private:
    static bool Parse(const char* data, std::size_t length, rapidjson::Document& out, std::string& why);
    static const rapidjson::Value* RecordOf(const rapidjson::Value& document, const Deferred& entry);
    static bool s_bLoading;
};
