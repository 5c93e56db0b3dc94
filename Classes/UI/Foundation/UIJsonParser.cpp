/*
 * Turns a JSON layout document into named UI nodes. ParseLayoutFile and ReadLayoutFile give the
 * document; LoadAllUI then makes three passes over it: CreateAllUI builds a node for each usable
 * record, CalcDeferredUIPosition places those that stand relative to another node, and
 * SetupHierarchy links children to parents. The order matters, since placing and linking both look
 * nodes up by name. The passes share the static maps uis and deferredUIs, so one layout is read at
 * a time. A record that cannot be built is dropped and the rest of the layout still comes up.
 */
#include "UI/Foundation/UIJsonParser.h"

#include "Reference/ReferenceManager.h"
#include "UI/Foundation/KeyLabel.h"
#include "UI/Foundation/UIJsonUtil.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>
#include <mutex>
#include <optional>

// The nodes of the current document by name. LoadAllUI returns this very map and clears it on the
// next load, so a caller has to take what it needs before another layout is read.
UIJsonParser::NodeMap UIJsonParser::uis;
// Nodes whose position still depends on another node; empty again once CalcDeferredUIPosition is
// through.
UIJsonParser::DeferredMap UIJsonParser::deferredUIs;
// Names of records switched off for this platform, which SetupHierarchy passes over when a child
// list still mentions them.
std::unordered_set<std::string> UIJsonParser::skippedUIs;
bool UIJsonParser::s_bLoading = false;

using rapidjson::Value;
using U = UIJsonUtil;

namespace
{

void Warn(const std::string& text)
{
    pf::SysLog::Get().Write(pf::LogPriority::Warn, UIJsonParser::kLogTag, text);
}

// With the language flag set, the text comes from the language table and textKey is not looked at;
// a missing number asks for entry 0. Otherwise a missing text gives an empty string.
std::string TextOrLanguage(const Value& record, const char* textKey)
{
    if (U::Flag(record, "IsLanguageDataNum"))
    {
        const int id = U::Read<std::int32_t>(record, "ConvertedLanguageNumber", U::GetInt).value_or(0);
        return ReferenceManager::Language.GetString(id);
    }
    return U::Read<std::string>(record, textKey, U::GetString).value_or(std::string());
}

// An enumeration value of 0..last from an integer key; none for anything else.
template <class E> std::optional<E> ReadEnum(const Value& record, const char* key, int last)
{
    const std::optional<std::int32_t> i = U::Read<std::int32_t>(record, key, U::GetInt);
    // The cast below would accept any integer, so the range is checked first. The bound is
    // inclusive: with last = 2 the values 0, 1 and 2 pass, and -1 or 3 leave the caller's default
    // in place.
    if (!i || *i < 0 || *i > last)
        return std::nullopt;
    return static_cast<E>(*i);
}

// The shared background keys of panels and list views.
void ApplyBackground(const Value& record, pf::Panel* panel)
{
    if (auto c = U::Read<pf::Rgb8>(record, "BackgroundColor3B", U::GetColor3B))
        panel->setBackGroundColor(*c);
    if (auto t = ReadEnum<pf::Panel::BackgroundColorType>(record, "BackgroundColorType", 2))
        panel->setBackGroundColorType(*t);
    if (auto o = U::Read<std::uint8_t>(record, "BackgroundOpacity", U::GetByte))
        panel->setBackGroundColorOpacity(*o);
}

// Four names stand for ready-made buttons from UtilGUI and are not loaded as pictures here. No
// name at all gives a plain button; any other name is one picture used for all three faces, and
// null comes back when its normal face has no texture, so that createButton drops the record.
pf::Button* MakeButton(const Value& record)
{
    const std::optional<std::string> file = U::Read<std::string>(record, "BackgroundImageFile", U::GetString);
    if (!file)
        return pf::Button::create();
    if (*file == "button_w_a8.pvr.ccz")
        return UtilGUI::GenerateBasicButton();
    if (*file == "button_robby_w.pvr.ccz")
        return UtilGUI::GenerateLobbyButton();
    if (*file == "CustomDownScale")
        return UtilGUI::GenerateDownScaleButton();
    if (*file == "button_blue_normal.pvr.ccz")
        return UtilGUI::GenerateNewBlueButton();
    pf::Button* button = pf::Button::create(*file, *file, *file);
    return button->getFaceTexture(pf::Button::Face::Normal) ? button : nullptr;
}

// An icon needs both a file and a rectangle. It sits at a ratio of the button's size plus an
// offset: on a 200 by 60 button, ratio 0.5, 0.5 with offset -40, 0 gives 60, 30. The button must
// therefore have its final size before this is called.
void AddIcon(const Value& record, pf::Button* button)
{
    const std::optional<std::string> file = U::Read<std::string>(record, "IconFilePath", U::GetString);
    const std::optional<pf::Rect2> rect = U::Read<pf::Rect2>(record, "IconRect", U::GetRect);
    if (!file || file->empty() || !rect)
        return;
    pf::ImageNode* icon = pf::ImageNode::create(*file, *rect);
    if (!icon)
        return;
    const pf::Float2 ratio =
        U::Read<pf::Float2>(record, "IconPositionRatio", U::GetVec2).value_or(pf::Float2{0.5f, 0.5f});
    const pf::Float2 offset =
        U::Read<pf::Float2>(record, "IconPositionOffset", U::GetVec2).value_or(pf::Float2{});
    const pf::Float2 scale =
        U::Read<pf::Float2>(record, "IconScale", U::GetVec2).value_or(pf::Float2{1.0f, 1.0f});
    const pf::Extent2& size = button->getContentSize();
    icon->setTag(0);
    icon->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    icon->setPosition(size.width * ratio.x + offset.x, size.height * ratio.y + offset.y);
    icon->setScale(scale.x, scale.y);
    if (auto visible = U::PresentFlag(record, "IconDefaultVisible"))
        icon->setVisible(*visible);
    button->addChild(icon, icon->getLocalZOrder(), 0);
}

// Keys that give no value leave the label as it is, and the Enable flags only switch effects on,
// never off. Outline and glow are skipped without a colour, while the shadow has a default for its
// colour, offset and blur.
void ApplyLabelKeys(const Value& record, pf::Label* label)
{
    if (auto d = U::Read<pf::Float2>(record, "Dimensions", U::GetVec2))
        label->setDimensions(d->x, d->y);
    if (auto h = ReadEnum<pf::TextHAlignment>(record, "H_AlignIndex", 2))
        label->setHorizontalAlignment(*h);
    if (auto v = ReadEnum<pf::TextVAlignment>(record, "V_AlignIndex", 2))
        label->setVerticalAlignment(*v);
    if (auto c = U::Read<pf::Rgba8>(record, "TextColor4B", U::GetColor4B))
        label->setTextColor(*c);
    if (auto o = ReadEnum<pf::Label::Overflow>(record, "OverflowIndex", 3))
        label->setOverflow(*o);
    if (auto k = U::Read<float>(record, "AdditionalKerning", U::GetNumber))
        label->setAdditionalKerning(*k);
    if (auto s = U::Read<float>(record, "LineSpacing", U::GetNumber))
        label->setLineSpacing(*s);
    if (U::Flag(record, "EnableBold"))
        label->enableBold();
    if (U::Flag(record, "EnableItalics"))
        label->enableItalics();
    if (U::Flag(record, "EnableUnderline"))
        label->enableUnderline();
    if (U::Flag(record, "EnableOutline"))
        if (auto c = U::Read<pf::Rgba8>(record, "OutlineColor4B", U::GetColor4B))
            label->enableOutline(*c, U::Read<std::int32_t>(record, "OutlineSize", U::GetInt).value_or(-1));
    if (U::Flag(record, "EnableGlow"))
        if (auto c = U::Read<pf::Rgba8>(record, "GlowColor4B", U::GetColor4B))
            label->enableGlow(*c);
    if (U::Flag(record, "EnableShadow"))
    {
        const pf::Rgba8 color =
            U::Read<pf::Rgba8>(record, "ShadowColor4B", U::GetColor4B).value_or(pf::Rgba8::BLACK);
        const pf::Float2 offset =
            U::Read<pf::Float2>(record, "ShadowOffset", U::GetVec2).value_or(pf::Float2{2.0f, -2.0f});
        const int blur = U::Read<std::int32_t>(record, "ShadowBlurRadius", U::GetInt).value_or(0);
        label->enableShadow(color, pf::Extent2(offset.x, offset.y), blur);
    }
}

void ApplyEditBoxKeys(const Value& record, pf::TextInput* input)
{
    if (auto t = U::Read<std::string>(record, "Text", U::GetString))
        input->setText(*t);
    // The record's colour has no alpha, so the text is made fully opaque; the placeholder colour
    // below is treated alike.
    if (auto c = U::Read<pf::Rgb8>(record, "TextColor3B", U::GetColor3B))
        input->setFontColor(pf::Rgba8(c->r, c->g, c->b, 255));
    if (auto f = U::Read<std::string>(record, "FontFilePath", U::GetFontName))
        input->setFontName(*f);
    if (auto s = U::Read<std::int32_t>(record, "FontSize", U::GetInt))
        input->setFontSize(static_cast<float>(*s));
    if (auto f = U::Read<std::string>(record, "PlaceholderFontFile", U::GetString))
        input->setPlaceholderFontName(*f);
    if (auto s = U::Read<std::int32_t>(record, "PlaceholderFontSize", U::GetInt))
        input->setPlaceholderFontSize(static_cast<float>(*s));
    if (auto c = U::Read<pf::Rgb8>(record, "PlaceholderFontColor3B", U::GetColor3B))
        input->setPlaceholderFontColor(pf::Rgba8(c->r, c->g, c->b, 255));
    if (auto r = ReadEnum<pf::TextInput::ReturnKind>(record, "ReturnTypeIndex", 4))
        input->setReturnType(*r);
    if (auto m = ReadEnum<pf::TextInput::InputMode>(record, "InputMode", 6))
        input->setInputMode(*m);
    if (auto n = U::Read<std::int32_t>(record, "TextMaxLength", U::GetInt))
        input->setMaxLength(*n);
    if (auto h = ReadEnum<pf::TextHAlignment>(record, "TextHAlignIndex", 2))
        input->setTextHorizontalAlignment(*h);
}

// Shifts of the common keys: ignored unless x^2 + y^2 exceeds this.
constexpr float kShiftThreshold = 0.0001f;

// Compares the squared length, which saves a root. A ratio of 0.02 on one axis gives 0.0004 and
// counts; 0.005 gives 0.000025 and is taken as no shift.
bool Shifts(const pf::Float2& r)
{
    return r.x * r.x + r.y * r.y > kShiftThreshold;
}

} // namespace

// ---- Pending placements ----

bool UIJsonParser::DeferredMap::insert(Deferred entry)
{
    if (contains(entry.name))
        return false;
    // Copied first, because the entry is moved into the list before the name is needed as the map
    // key.
    const std::string name = entry.name;
    m_order.push_back(std::move(entry));
    // The map holds iterators into the list, so both must change together, and List has to keep
    // the other iterators valid when one entry is erased.
    m_byName.emplace(name, std::prev(m_order.end()));
    return true;
}

UIJsonParser::DeferredMap::List::iterator UIJsonParser::DeferredMap::erase(List::iterator it)
{
    // The map goes first: the name it is looked up by lives in the list entry that the next line
    // destroys.
    m_byName.erase(it->name);
    return m_order.erase(it);
}

void UIJsonParser::DeferredMap::clear()
{
    m_byName.clear();
    m_order.clear();
}

// ---- Documents ----

bool UIJsonParser::ParseLayout(const char* data, std::size_t length, rapidjson::Document& out,
                               std::string* why)
{
    // A failed parse leaves a null document. The reason is optional for the caller and comes back
    // empty on success. Any JSON root is accepted here; only ParseLayoutFile insists on an object.
    out.SetNull();
    std::string reason;
    const bool ok = Parse(data, length, out, reason);
    if (why)
        *why = std::move(reason);
    return ok;
}

// Keeps the last result for each name together with the bytes it came from. The same name with the
// same bytes gives the shared document without parsing; changed bytes are parsed again and replace
// the entry. Failures are kept too, so a bad file is parsed once but logged on every read. The
// document is const because its holders share it.
std::shared_ptr<const rapidjson::Document>
UIJsonParser::ParseLayoutFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    struct Kept
    {
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<const rapidjson::Document> document;
        // Why the bytes give no document: told again on every read of them.
        std::string why;
    };
    static std::mutex mutex;
    static std::map<std::string, Kept> kept;
    std::optional<Kept> known;
    {
        // The lock covers only the lookup, and a second one the store, so parsing does not hold up
        // other threads. Two threads may then parse the same new bytes; both get an equal result
        // and the later store stays.
        std::lock_guard<std::mutex> lock(mutex);
        auto it = kept.find(name);
        if (it != kept.end() && it->second.bytes == bytes)
            known = Kept{{}, it->second.document, it->second.why};
    }
    if (!known)
    {
        known.emplace();
        auto document = std::make_shared<rapidjson::Document>();
        if (Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), *document, known->why))
        {
            // Valid JSON such as an array or a number is still refused, since the passes look
            // their records up by key in an object.
            if (document->IsObject())
                known->document = std::move(document);
            else
                known->why = kNotAnObject;
        }
        std::lock_guard<std::mutex> lock(mutex);
        kept[name] = Kept{bytes, known->document, known->why};
    }
    if (!known->document)
        LogBadLayout(name, known->why);
    return known->document;
}

// Null means either that the file could not be read or that its bytes are no layout; both are
// logged, the second by ParseLayoutFile. Exists only chooses the word in the message.
std::shared_ptr<const rapidjson::Document> UIJsonParser::ReadLayoutFile(const std::string& name)
{
    const std::optional<std::vector<std::uint8_t>> bytes = pf::Files::Get().ReadAll(name);
    if (bytes)
        return ParseLayoutFile(name, *bytes);
    pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "[UIJsonParser]%s layout %s",
                             pf::Files::Get().Exists(name) ? "unreadable" : "missing", name.c_str());
    return nullptr;
}

void UIJsonParser::LogBadLayout(const std::string& source, const std::string& why)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "[UIJsonParser]bad layout %s: %s",
                             source.c_str(), why.c_str());
}

// Returns true with the document in out, or false with the reason in why. On success why is not
// touched, so callers pass in an empty one.
bool UIJsonParser::Parse(const char* data, std::size_t length, rapidjson::Document& out, std::string& why)
{
    // No bytes at all (an empty file's buffer) is an empty text.
    if (!data)
    {
        data = "";
        length = 0;
    }
    // Offsets count from the first byte, the byte-order mark included.
    const std::size_t mark = length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    data += mark;
    length -= mark;
    // The reader takes a NUL for the end of the text; JSON text never holds one.
    if (const void* nul = std::memchr(data, '\0', length))
    {
        why = "a NUL byte at offset " + std::to_string(mark + (static_cast<const char*>(nul) - data));
        return false;
    }
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& doc)
    {
        rapidjson::MemoryStream stream(data, length);
        pf::JsonDepthLimit handler(doc, kMaxNesting);
        rapidjson::Reader reader;
        // The iterative parser keeps nesting off the call stack, and the handler in front of the
        // document enforces kMaxNesting. Encoding validation makes malformed UTF-8 a parse error
        // instead of letting it into names and texts.
        result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
            stream, handler);
        // The handler ends with this lambda, so its verdict is saved here to tell the depth limit
        // from a syntax error afterwards.
        tooDeep = handler.TooDeep();
        return !result.IsError();
    };
    out.Populate(generate);
    if (!result.IsError())
        return true;
    out.SetNull();
    // Adds the skipped mark back: an error at offset 2 of the text after a three-byte mark is
    // reported as 5, its place in the file.
    const std::string offset = std::to_string(mark + result.Offset());
    if (tooDeep)
        why = "nested deeper than " + std::to_string(kMaxNesting) + " levels at offset " + offset;
    else
        why = "not JSON at offset " + offset + ": " + rapidjson::GetParseError_En(result.Code());
    return false;
}

// The document's keys that hold records, in the order they are built. When two records share a
// name the first one built stays in uis, so a "Node" wins over a "Sprite". A new type needs an
// entry both here and in createWidget's table.
const std::vector<std::string>& UIJsonParser::TypeOrder()
{
    static const std::vector<std::string> order = {"Node",       "Scale9Sprite", "Sprite",  "Button",
                                                   "Label",      "ListView",     "EditBox", "Layout",
                                                   "LayerColor", "KeyLabel"};
    return order;
}

UIJsonParser::NodeMap& UIJsonParser::LoadAllUI(const Value& document, pf::SceneNode* root)
{
    // A map of its own for the refused nested call, static because a reference is returned.
    // Handing out uis instead would let the nested caller touch the nodes of the layout in
    // progress. It is cleared each time in case an earlier caller put something in.
    static NodeMap none;
    if (s_bLoading)
    {
        // A builder that read another layout would clear the maps of the document in progress.
        Warn("a layout is already being read; the nested one is ignored");
        none.clear();
        return none;
    }
    s_bLoading = true;
    uis.clear();
    deferredUIs.clear();
    if (document.IsObject())
    {
        CreateAllUI(document);
        CalcDeferredUIPosition(document, root);
        SetupHierarchy(document, root);
    }
    s_bLoading = false;
    return uis;
}

void UIJsonParser::CreateAllUI(const Value& document)
{
    for (const std::string& type : TypeOrder())
    {
        const Value* records = U::Find(document, type.c_str());
        if (!records || !records->IsArray())
            continue;
        for (rapidjson::SizeType i = 0; i < records->Size(); ++i)
        {
            const Value& record = (*records)[i];
            const std::optional<std::string> name = U::Read<std::string>(record, "Name", U::GetString);
            // Without a name a record cannot be reached by a parent, a placement or the caller, so
            // no node is built for it.
            if (!name || name->empty())
                continue;
            if (IsDisabledOnThisPlatform(record))
            {
                skippedUIs.insert(*name);
                continue;
            }
            pf::SceneNode* node = createWidget(type, record);
            if (!node)
                continue;
            uis.emplace(*name, node);
            // The index and type are stored so that RecordOf can find the record again in the
            // placement pass.
            if (NeedParentUI(record))
                deferredUIs.insert(Deferred{*name, node, i, type});
        }
    }
}

// Looks the record up again by type and index, so the document must be the one the entry was made
// from. Null makes CalcDeferredUIPosition drop the entry.
const Value* UIJsonParser::RecordOf(const Value& document, const Deferred& entry)
{
    const Value* records = U::Find(document, entry.type.c_str());
    if (!records || !records->IsArray() || entry.index >= records->Size())
        return nullptr;
    return &(*records)[entry.index];
}

// Sweeps the waiting nodes until none is left. If A waits for B, B for C, and C for a node already
// placed, the order A, B, C takes three sweeps: C, then B, then A. A sweep that settles nothing
// ends the loop, so it cannot run forever.
void UIJsonParser::CalcDeferredUIPosition(const Value& document, pf::SceneNode* root)
{
    while (!deferredUIs.empty())
    {
        bool placed = false;
        for (auto it = deferredUIs.begin(); it != deferredUIs.end();)
        {
            const Value* record = RecordOf(document, *it);
            if (!record || TryUseCalcFunc(*record, root, it->node))
            {
                it = deferredUIs.erase(it);
                placed = true;
            }
            else
                ++it;
        }
        if (placed)
            continue;
        // Every remaining node waits for another remaining one: a cycle that never resolves.
        std::string names;
        for (const Deferred& entry : deferredUIs)
            names += (names.empty() ? "" : ", ") + entry.name;
        Warn("relative placements in a cycle stay where their common keys put them: " + names);
        deferredUIs.clear();
    }
}

// True means the entry is finished, not that the node was moved: missing keys, an unknown target
// or no root also return true, and the node keeps its position. False means only that the target
// is itself still waiting and a later sweep should try again.
bool UIJsonParser::TryUseCalcFunc(const Value& record, pf::SceneNode* root, pf::SceneNode* node)
{
    const std::optional<std::string> target = U::Read<std::string>(record, "DestNodeName", U::GetString);
    const std::optional<pf::Float2> targetAnchor =
        U::Read<pf::Float2>(record, "RelativeAnchorIndex", U::GetAnchor);
    const std::optional<pf::Float2> offset = U::Read<pf::Float2>(record, "RelativeMovePos", U::GetVec2);
    if (!target || !targetAnchor || !offset || target->empty() || !node)
        return true;
    const bool self = *target == kThis;
    const auto found = uis.find(*target);
    if (!self && found == uis.end())
        return true;
    // A target still waiting has no final position to measure from. A node that names itself also
    // ends here each time and is reported as a cycle.
    if (deferredUIs.contains(*target))
        return false;
    pf::SceneNode* base = self ? root : found->second;
    if (!base)
        return true;
    const pf::Float2 nodeAnchor =
        U::Read<pf::Float2>(record, "RelativeMoveAnchorIndex", U::GetAnchor).value_or(pf::Float2{0.0f, 1.0f});
    // No parents are linked during this pass, so the record itself has to say whether the target
    // is going to be the parent.
    const bool inBase = U::Flag(record, "IsDestNodeParent");
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, *targetAnchor, *offset, nodeAnchor, inBase));
    return true;
}

// Links nodes as the "Hierarchy" records say, with kThis standing for the root. Unknown names are
// passed over, and a node that no record lists as a child stays in uis without a parent.
void UIJsonParser::SetupHierarchy(const Value& document, pf::SceneNode* root)
{
    const Value* records = U::Find(document, "Hierarchy");
    if (!records || !records->IsArray())
        return;
    for (const Value& record : records->GetArray())
    {
        const std::optional<std::string> parentName = U::Read<std::string>(record, "Parent", U::GetString);
        if (!parentName)
            continue;
        pf::SceneNode* parent = nullptr;
        if (*parentName == kThis)
            parent = root;
        else if (const auto it = uis.find(*parentName); it != uis.end())
            parent = it->second;
        const Value* children = U::Find(record, "Children");
        if (!parent || !children || !children->IsArray())
            continue;
        for (const Value& childName : children->GetArray())
        {
            const std::optional<std::string> name = U::GetString(childName);
            if (!name || skippedUIs.count(*name) != 0)
                continue;
            const auto it = uis.find(*name);
            if (it == uis.end())
                continue;
            pf::SceneNode* child = it->second;
            // A node has one parent and the tree must have no loops. If B lists A and a later
            // record has A list B, then B is already an ancestor of A and the second link is
            // refused, as is a node listed under itself.
            if (child->getParent() || child == parent || child->isAncestorOf(parent))
            {
                Warn("\"" + *name + "\" keeps its first parent; not added under \"" + *parentName + "\"");
                continue;
            }
            // Passes on the order and tag that AdjustNodeProperties set from the record.
            parent->addChild(child, child->getLocalZOrder(), child->getTag());
        }
    }
}

// ---- Builders ----

pf::SceneNode* UIJsonParser::createWidget(const std::string& type, const Value& record)
{
    using Builder = pf::SceneNode* (*)(const Value&);
    static const std::unordered_map<std::string, Builder> builders = {
        {"Node", createNode},
        {"Scale9Sprite", createScale9Sprite},
        {"Sprite", createSprite},
        {"Button", createButton},
        {"Label", createLabel},
        {"ListView", createListView},
        {"EditBox", createEditBox},
        {"Layout", createLayout},
        {"LayerColor", createLayerColor},
        {"KeyLabel", createKeyLabel},
    };
    const auto it = builders.find(type);
    // A type without a builder gives null, which CreateAllUI treats like a record that failed.
    return it == builders.end() ? nullptr : it->second(record);
}

pf::SceneNode* UIJsonParser::createNode(const Value& record)
{
    pf::SceneNode* node = pf::SceneNode::create();
    AdjustNodeProperties(record, node);
    return node;
}

// No file key at all means an empty image on purpose. A file key that is empty, or one without a
// rectangle, is a broken record and gives null.
pf::SceneNode* UIJsonParser::createScale9Sprite(const Value& record)
{
    pf::NineSliceImage* image = nullptr;
    const std::optional<std::string> file = U::Read<std::string>(record, "ImageFilePath", U::GetString);
    if (!file)
        image = pf::NineSliceImage::create();
    else
    {
        const std::optional<pf::Rect2> rect = U::Read<pf::Rect2>(record, "ImageRect", U::GetRect);
        if (file->empty() || !rect)
            return nullptr;
        image = pf::NineSliceImage::create(*file, *rect);
    }
    if (!image)
        return nullptr;
    image->setScale9Enabled(true);
    AdjustNodeProperties(record, image);
    return image;
}

pf::SceneNode* UIJsonParser::createSprite(const Value& record)
{
    const std::optional<std::string> file = U::Read<std::string>(record, "ImageFilePath", U::GetString);
    const std::optional<pf::Rect2> rect = U::Read<pf::Rect2>(record, "ImageRect", U::GetRect);
    // Unlike createScale9Sprite, a missing file or rectangle gives a blank image node here, so the
    // name stays usable for placement and children.
    pf::ImageNode* image = file && rect ? pf::ImageNode::create(*file, *rect) : pf::ImageNode::create();
    if (!image)
        return nullptr;
    AdjustNodeProperties(record, image);
    return image;
}

pf::SceneNode* UIJsonParser::createButton(const Value& record)
{
    pf::Button* button = MakeButton(record);
    if (!button)
        return nullptr;
    button->setScale9Enabled(true);
    AdjustNodeProperties(record, button);
    // Comes after the common keys because the icon's position is worked out from the button's
    // size.
    AddIcon(record, button);
    return button;
}

pf::SceneNode* UIJsonParser::createLabel(const Value& record)
{
    const std::optional<float> size = U::Read<float>(record, "FontSize", U::GetNumber);
    const std::optional<std::string> font = U::Read<std::string>(record, "FontFilePath", U::GetFontName);
    // Size and font key are both required, and sizes below 0.1 are refused. An empty font name is
    // allowed and gives a default label whose text key is not read.
    if (!size || !font || *size < 0.1f)
        return nullptr;
    pf::Label* label = nullptr;
    if (font->empty())
        label = pf::Label::create();
    else
    {
        const std::string text = TextOrLanguage(record, "Text");
        // A missing key means 0, a system font, and 1 means a TTF font. A key that is there but
        // unreadable becomes -1, which matches neither, so no label is built.
        const std::int32_t kind = U::Find(record, "FontTypeIndex")
                                      ? U::Read<std::int32_t>(record, "FontTypeIndex", U::GetInt).value_or(-1)
                                      : 0;
        if (kind == 0)
            label = pf::Label::createWithSystemFont(text, *font, *size, pf::Extent2::ZERO,
                                                    pf::TextHAlignment::Left, pf::TextVAlignment::Top);
        else if (kind == 1)
            label = pf::Label::createWithTTF(text, *font, *size, pf::Extent2::ZERO, pf::TextHAlignment::Left,
                                             pf::TextVAlignment::Top);
    }
    if (!label)
        return nullptr;
    AdjustNodeProperties(record, label);
    ApplyLabelKeys(record, label);
    // Done after the last key and before the placement pass, which works with the finished label.
    label->updateContent();
    return label;
}

pf::SceneNode* UIJsonParser::createListView(const Value& record)
{
    pf::ListView* list = pf::ListView::create();
    // Common keys go first; the list's own keys follow and leave its defaults alone where they
    // give no value.
    AdjustNodeProperties(record, list);
    if (auto d = ReadEnum<pf::ListView::Direction>(record, "DirectionIndex", 3))
        list->setDirection(*d);
    if (auto g = ReadEnum<pf::ListView::Gravity>(record, "GravityIndex", 5))
        list->setGravity(*g);
    if (auto m = ReadEnum<pf::ListView::MagneticType>(record, "MagneticTypeIndex", 6))
        list->setMagneticType(*m);
    if (auto touch = U::PresentFlag(record, "TouchEnabled"))
        list->setTouchEnabled(*touch);
    if (auto bounce = U::PresentFlag(record, "BounceEnabled"))
        list->setBounceEnabled(*bounce);
    if (auto margin = U::Read<float>(record, "ItemsMargin", U::GetNumber))
        list->setItemsMargin(*margin);
    ApplyBackground(record, list);
    return list;
}

pf::SceneNode* UIJsonParser::createEditBox(const Value& record)
{
    const std::optional<pf::Extent2> size = U::Read<pf::Extent2>(record, "EditBoxSize", U::GetSize);
    const std::optional<std::string> file = U::Read<std::string>(record, "BackgroundImageFile", U::GetString);
    const std::optional<pf::Rect2> rect = U::Read<pf::Rect2>(record, "BackgroundImageRect", U::GetRect);
    // All three keys are required, and so is the background picture, since the input is created
    // around it. A "Size" key read later among the common keys replaces EditBoxSize.
    if (!size || !file || !rect)
        return nullptr;
    pf::NineSliceImage* background = pf::NineSliceImage::create(*file, *rect);
    pf::TextInput* input = background ? pf::TextInput::create(*size, background) : nullptr;
    if (!input)
        return nullptr;
    AdjustNodeProperties(record, input);
    ApplyEditBoxKeys(record, input);
    return input;
}

pf::SceneNode* UIJsonParser::createLayout(const Value& record)
{
    pf::Panel* panel = pf::Panel::create();
    ApplyBackground(record, panel);
    // The key here is "EnableTouch", whereas list views read "TouchEnabled".
    if (auto touch = U::PresentFlag(record, "EnableTouch"))
        panel->setTouchEnabled(*touch);
    AdjustNodeProperties(record, panel);
    return panel;
}

pf::SceneNode* UIJsonParser::createLayerColor(const Value& record)
{
    const std::optional<pf::Rgba8> color = U::Read<pf::Rgba8>(record, "Color4B", U::GetColor4B);
    if (!color)
        return nullptr;
    pf::ColorLayer* layer = pf::ColorLayer::create(*color);
    if (!layer)
        return nullptr;
    AdjustNodeProperties(record, layer);
    return layer;
}

pf::SceneNode* UIJsonParser::createKeyLabel(const Value& record)
{
    const std::optional<std::int32_t> key = U::Read<std::int32_t>(record, "KeyType", U::GetInt);
    if (!key)
        return nullptr;
    const std::string text = TextOrLanguage(record, "Desc");
    // The icon comes first unless the record says otherwise.
    const bool iconFirst = U::PresentFlag(record, "ShowIconFirst").value_or(true);
    KeyLabel* label = KeyLabel::create(*key, text.c_str(), iconFirst);
    if (!label)
        return nullptr;
    AdjustNodeProperties(record, label);
    if (auto color = U::Read<pf::Rgba8>(record, "TextColor4B", U::GetColor4B))
        label->setTextColor(*color);
    if (U::Flag(record, "EnableOutline"))
        if (auto color = U::Read<pf::Rgba8>(record, "OutlineColor4B", U::GetColor4B))
            label->setOutline(*color, U::Read<std::int32_t>(record, "OutlineSize", U::GetInt).value_or(-1));
    return label;
}

// ---- Common keys ----

void UIJsonParser::AdjustNodeProperties(const Value& record, pf::Widget* node)
{
    // The cast picks the overload below; without it this one would call itself without end.
    AdjustNodeProperties(record, static_cast<pf::SceneNode*>(node));
}

// Applies the keys shared by the node types, in an order that matters: the size is settled before
// the own-size shift reads it, and the base position is set before the shifts add to it. A null
// node is ignored.
void UIJsonParser::AdjustNodeProperties(const Value& record, pf::SceneNode* node)
{
    if (!node)
        return;
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    if (auto name = U::Read<std::string>(record, "Name", U::GetString))
        node->setName(*name);
    if (auto tag = U::Read<std::int32_t>(record, "Tag", U::GetInt))
        node->setTag(*tag);
    if (auto size = U::Read<pf::Extent2>(record, "Size", U::GetSize))
        node->setContentSize(*size);
    // The size steps add up. With Size 100 by 50, ratio 0.5, 0, a visible width of 1280 and an
    // absolute offset of -20, 0, the width becomes 100 + 640 - 20 = 720 and the height stays 50.
    if (auto r = U::Read<pf::Float2>(record, "Size_VisibleSizeRatio", U::GetVec2))
    {
        const pf::Extent2& s = node->getContentSize();
        node->setContentSize(pf::Extent2(s.width + visible.width * r->x, s.height + visible.height * r->y));
    }
    if (auto d = U::Read<pf::Float2>(record, "Size_AbsoluteOffset", U::GetVec2))
    {
        const pf::Extent2& s = node->getContentSize();
        node->setContentSize(pf::Extent2(s.width + d->x, s.height + d->y));
    }
    if (auto anchor = U::Read<pf::Float2>(record, "AnchorComboBoxIndex", U::GetAnchor))
        node->setAnchorPoint(*anchor);
    if (auto opacity = U::Read<std::uint8_t>(record, "Opacity", U::GetByte))
        node->setOpacity(*opacity);
    if (auto scale = U::Read<pf::Float2>(record, "Scale", U::GetVec2))
        node->setScale(scale->x, scale->y);
    const std::optional<pf::Float2> position = U::Read<pf::Float2>(record, "Position", U::GetVec2);
    // Here Position is a factor on the visible origin, not a point: origin 0, 40 with Position 1,
    // 2 gives 0, 80. Without a Position the node sits on the origin itself.
    if (U::Flag(record, "UseVisibleOriginRatio"))
    {
        pf::Float2 p = stage.getVisibleOrigin();
        if (position)
            p = pf::Float2{p.x * position->x, p.y * position->y};
        node->setPosition(p);
    }
    else if (position)
        node->setPosition(*position);
    if (auto color = U::Read<pf::Rgb8>(record, "Color", U::GetColor3B))
        node->setColor(*color);
    if (auto visibleKey = U::PresentFlag(record, "DefaultVisible"))
        node->setVisible(*visibleKey);
    if (auto z = U::Read<std::int32_t>(record, "LocalZOrder", U::GetInt))
        node->setLocalZOrder(*z);
    if (auto ignore = U::PresentFlag(record, "IgnoreAnchorForPosition"))
        node->setIgnoreAnchor(*ignore);
    if (auto cascade = U::PresentFlag(record, "EnableCascadeOpacity"))
        node->setCascadeColorEnabled(*cascade);
    // The mere presence of this key ends the work here, whatever its value, so the shifts below
    // are not applied. NeedParentUI asks for a true value before it defers the node.
    if (U::Has(record, "UseCalcRelativeMoveFunc"))
        return;
    if (auto r = U::Read<pf::Float2>(record, "AddPos_VisibleSizeRatio", U::GetVec2); r && Shifts(*r))
        node->setPosition(node->getPosition() + pf::Float2{visible.width * r->x, visible.height * r->y});
    // Shifts by the node's own unscaled size: a node 200 wide with ratio -0.5, 0 moves 100 to the
    // left.
    if (auto r = U::Read<pf::Float2>(record, "AddPos_OwnSizeRatio", U::GetVec2); r && Shifts(*r))
    {
        const pf::Extent2& s = node->getContentSize();
        node->setPosition(node->getPosition() + pf::Float2{s.width * r->x, s.height * r->y});
    }
}

// Decides whether the node waits for CalcDeferredUIPosition instead of keeping the position set by
// its common keys.
bool UIJsonParser::NeedParentUI(const Value& record)
{
    return U::Flag(record, "UseCalcRelativeMoveFunc");
}

bool UIJsonParser::IsDisabledOnThisPlatform(const Value& record)
{
    const Value* enabled = U::Find(record, "PlatformEnabled");
    if (!enabled)
        return false;
    // Records without the key are enabled. With it, only the first element of the array counts:
    // [true, false] is enabled, while [false, true], an empty array and a plain true all disable
    // the record.
    return !(enabled->IsArray() && !enabled->Empty() && U::IsTrue((*enabled)[0]));
}
