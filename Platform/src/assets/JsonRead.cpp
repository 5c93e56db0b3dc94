/*
 * Parses JSON text into a RapidJSON document with a limit on nesting and a readable error. The
 * reader sends its events to JsonDepthLimit, which counts open objects and arrays and forwards
 * each event to the document that builds the tree. On failure the caller gets a null document and
 * an error text with an offset.
 */
#include "pf/Assets.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>

namespace pf
{

JsonDepthLimit::JsonDepthLimit(rapidjson::Document& doc, int maxDepth) : m_doc(doc), m_maxDepth(maxDepth) {}

bool JsonDepthLimit::Null()
{
    return m_doc.Null();
}
bool JsonDepthLimit::Bool(bool b)
{
    return m_doc.Bool(b);
}
bool JsonDepthLimit::Int(int i)
{
    return m_doc.Int(i);
}
bool JsonDepthLimit::Uint(unsigned i)
{
    return m_doc.Uint(i);
}
bool JsonDepthLimit::Int64(std::int64_t i)
{
    return m_doc.Int64(i);
}
bool JsonDepthLimit::Uint64(std::uint64_t i)
{
    return m_doc.Uint64(i);
}
bool JsonDepthLimit::Double(double d)
{
    return m_doc.Double(d);
}
bool JsonDepthLimit::RawNumber(const char* s, rapidjson::SizeType n, bool copy)
{
    return m_doc.RawNumber(s, n, copy);
}
bool JsonDepthLimit::String(const char* s, rapidjson::SizeType n, bool copy)
{
    return m_doc.String(s, n, copy);
}
bool JsonDepthLimit::Key(const char* s, rapidjson::SizeType n, bool copy)
{
    return m_doc.Key(s, n, copy);
}
bool JsonDepthLimit::StartObject()
{
    return Enter() && m_doc.StartObject();
}
bool JsonDepthLimit::EndObject(rapidjson::SizeType n)
{
    --m_depth;
    return m_doc.EndObject(n);
}
bool JsonDepthLimit::StartArray()
{
    return Enter() && m_doc.StartArray();
}
bool JsonDepthLimit::EndArray(rapidjson::SizeType n)
{
    --m_depth;
    return m_doc.EndArray(n);
}

// Runs before the document hears of the new level. With a limit of 2, [[1]] passes and the third
// bracket of [[[1]]] is refused. Returning false makes the reader stop, and m_tooDeep records why.
bool JsonDepthLimit::Enter()
{
    if (++m_depth <= m_maxDepth)
        return true;
    m_tooDeep = true;
    return false;
}

namespace
{

template <unsigned Flags> rapidjson::ParseResult Run(std::string_view text, JsonDepthLimit& handler)
{
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    // The iterative parser keeps its state on the heap, so deep nesting does not use up the call
    // stack.
    return reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, handler);
}

} // namespace

bool JsonRead::Parse(std::string_view text, rapidjson::Document& out, std::string& error, bool allowComments,
                     int maxDepth)
{
    out.SetNull();
    error.clear();
    // RapidJSON takes a NUL as the end of input, so text after one could go unnoticed.
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
    {
        error = "a NUL byte at offset " + std::to_string(static_cast<const char*>(nul) - text.data());
        return false;
    }
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& doc)
    {
        JsonDepthLimit handler(doc, maxDepth);
        result = allowComments ? Run<rapidjson::kParseCommentsFlag>(text, handler)
                               : Run<rapidjson::kParseDefaultFlags>(text, handler);
        tooDeep = handler.TooDeep();
        return !result.IsError();
    };
    // Populate adopts the finished tree only when generate returns true.
    out.Populate(generate);
    if (!result.IsError())
        return true;
    out.SetNull();
    // The reader itself reports a refused level just as a stopped parse, so the handler's flag
    // selects the clearer message.
    if (tooDeep)
        error = "nested deeper than " + std::to_string(maxDepth) + " levels at offset " +
                std::to_string(result.Offset());
    else
        error =
            "offset " + std::to_string(result.Offset()) + ": " + rapidjson::GetParseError_En(result.Code());
    return false;
}

} // namespace pf
