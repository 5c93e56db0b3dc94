/*
 * Turns the JSON script into the main and thread lists of steps that the manager runs. ReadScript
 * loads and parses the text, checks its outer structure and hands each element to ReadElement,
 * which picks a step class by the kind text and lets the step parse its own settings. The first
 * list becomes the main sequence; the later ones are joined into the thread sequence. A failed
 * check is logged and leaves both sequences as they were, which after Clear means empty.
 */
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSeq.h"

#include "pf/Assets.h"
#include "pf/Device.h"

#include <rapidjson/document.h>

#include <cstring>
#include <memory>
#include <optional>

namespace
{

constexpr const char* kLogTag = "TutorialMgr";

struct StepKind
{
    const char* text;
    std::unique_ptr<StTutorialBaseSeq> (*make)();
};

template <class Step> std::unique_ptr<StTutorialBaseSeq> Make()
{
    return std::make_unique<Step>();
}

// In the order the loader compares them.
const StepKind kStepKinds[] = {
    {"ui", Make<StTutorialUISeq>},
    {"sound", Make<StTutorialSoundSeq>},
    {"wait_touch", Make<StTutorialWaitTouchSeq>},
    {"action", Make<StTutorialActionSeq>},
    {"character", Make<StTutorialCharacterSeq>},
    {"delay", Make<StTutorialDelaySeq>},
    {"wait", Make<StTutorialWaitSeq>},
    {"touch", Make<StTutorialTouchSeq>},
    {"action_ui", Make<StTutorialActionUISeq>},
    {"thread", Make<StTutorialThreadSeq>},
};

// The step an element describes: its last kind text opens it, the settings objects after that fill it.
std::unique_ptr<StTutorialBaseSeq> ReadElement(const rapidjson::Value& element)
{
    std::unique_ptr<StTutorialBaseSeq> step;
    if (!element.IsObject())
        return step;
    for (auto member = element.MemberBegin(); member != element.MemberEnd(); ++member)
    {
        // Member names are ignored; order and value type decide. In {"a": "delay", "b": {...}} the
        // text makes a delay step and the object goes to its Parse. An object ahead of the kind
        // text is passed over.
        const rapidjson::Value& value = member->value;
        if (value.IsString())
        {
            // strcmp stops at a zero byte, which a JSON string may contain, so the lengths have to
            // match too.
            for (const StepKind& kind : kStepKinds)
                if (std::strcmp(value.GetString(), kind.text) == 0 &&
                    value.GetStringLength() == std::strlen(kind.text))
                {
                    // A second known kind text replaces the step and whatever it had parsed; an
                    // unknown text changes nothing.
                    step = kind.make();
                    break;
                }
        }
        else if (value.IsObject() && step != nullptr)
        {
            step->Parse(value);
        }
    }
    return step;
}

} // namespace

void TutorialMgr::ReadScript()
{
    StTutorialBaseSeq::ResetTypeWarning();
    const std::optional<std::string> text = pf::Files::Get().ReadText(kScriptFile);
    if (!text || text->empty())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: missing or empty, no script",
                                 kScriptFile);
        return;
    }
    rapidjson::Document doc;
    std::string error;
    if (!pf::JsonRead::Parse(*text, doc, error))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: %s, no script", kScriptFile,
                                 error.c_str());
        return;
    }
    // FindMember needs an object, so any other document gets an empty iterator, which the test
    // below never compares.
    const auto lists = doc.IsObject() ? doc.FindMember("tutorial_info") : rapidjson::Value::MemberIterator();
    if (!doc.IsObject() || lists == doc.MemberEnd() || !lists->value.IsArray())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: no \"tutorial_info\" list, no script",
                                 kScriptFile);
        return;
    }
    // A list that is not one leaves the story in doubt: none of the script runs.
    int listIndex = 0;
    for (const rapidjson::Value& list : lists->value.GetArray())
    {
        if (!list.IsArray())
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: list %d is not a list, no script",
                                     kScriptFile, listIndex);
            return;
        }
        ++listIndex;
    }
    listIndex = 0;
    for (const rapidjson::Value& list : lists->value.GetArray())
    {
        for (const rapidjson::Value& element : list.GetArray())
        {
            std::unique_ptr<StTutorialBaseSeq> step = ReadElement(element);
            // An element without a known kind takes no position, so indices such as kCutSceneSteps
            // count only the steps that were built.
            if (step == nullptr)
                continue;
            step->m_nListNum = listIndex;
            (listIndex == 0 ? m_vecMainSeq : m_vecThreadSeq).push_back(std::move(step));
        }
        ++listIndex;
    }
}
