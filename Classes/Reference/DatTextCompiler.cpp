/*
 * Turns table text into the bytes of a .dat file: a header, then fixed-size records. Compile joins
 * continued lines and has Tokenize split them; each line with tokens is then a layout line, a
 * columns line or a record. For a record, FillFields walks the current columns and PutValue
 * encodes one token at a time into a zeroed block. A layout must be known before the first columns
 * line or record, and a columns line holds for the records after it until the next one. The first
 * error ends the run with no bytes.
 */
#include "Reference/DatTextCompiler.h"

#include "Reference/DatFile.h"
#include "Reference/DatLayoutRegistry.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace DatTextCompiler
{

namespace
{

struct Token
{
    std::string text;
    // Keeps "7" apart from 7: number fields refuse quoted tokens, and only an unquoted first word
    // can be a directive. A quoted empty text still counts as a token, so it can hold the place of
    // a blank text field.
    bool quoted = false;
};

// Splits one logical line into tokens; false with a message on a broken quote or escape.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error)
{
    std::size_t i = 0;
    while (i < line.size())
    {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        Token t;
        if (c == '"')
        {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                char d = line[i++];
                if (d == '"')
                {
                    closed = true;
                    break;
                }
                if (d == '\\')
                {
                    // A backslash as the last character leaves closed false, so it is reported as
                    // unterminated text.
                    if (i >= line.size())
                        break;
                    const char e = line[i++];
                    if (e == 'n')
                        d = '\n';
                    else if (e == 't')
                        d = '\t';
                    else if (e == 'x' && i + 2 <= line.size())
                    {
                        char hex[3] = {line[i], line[i + 1], 0};
                        char* end = nullptr;
                        const long v = std::strtol(hex, &end, 16);
                        // Both characters must be used up as hex digits: \x41 gives 'A', while
                        // \x4g stops after one digit and is refused.
                        if (end != hex + 2)
                        {
                            error = "bad \\x escape";
                            return false;
                        }
                        d = static_cast<char>(v);
                        i += 2;
                    }
                    else if (e == '"' || e == '\\')
                        d = e;
                    else
                    {
                        error = std::string("unknown escape \\") + e;
                        return false;
                    }
                }
                t.text += d;
            }
            if (!closed)
            {
                error = "unterminated text";
                return false;
            }
        }
        else
        {
            // A '#' ends a bare token even without a blank before it, so 5#x yields 5 and the rest
            // is a comment. Text that contains '#' or blanks needs quotes.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

void PutLE(std::uint8_t* p, std::uint64_t v, std::size_t width)
{
    // Shifting puts the low byte first whatever the byte order of the host: 0x01020304 with width
    // 4 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < width; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool ParseSigned(const std::string& s, std::int64_t lo, std::int64_t hi, std::int64_t& v)
{
    // Without this test an empty text would pass as 0, because strtoll stops at once on the
    // terminator.
    if (s.empty())
        return false;
    // strtoll sets errno on overflow but does not reset it on success, so an old value would look
    // like a failure. Base 0 also accepts 0x10 as 16 and reads 010 as octal 8.
    errno = 0;
    char* end = nullptr;
    const long long r = std::strtoll(s.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || r < lo || r > hi)
        return false;
    v = r;
    return true;
}

bool ParseUnsigned(const std::string& s, std::uint64_t hi, std::uint64_t& v)
{
    // strtoull accepts a minus sign and wraps the result, so -1 would otherwise become the largest
    // 64-bit value.
    if (s.empty() || s[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long r = std::strtoull(s.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || r > hi)
        return false;
    v = r;
    return true;
}

// Writes one value of kind k at p; false with a message when the token does not fit.
bool PutValue(DatKind k, std::size_t elemSize, const Token& t, std::uint8_t* p, std::string& error)
{
    std::int64_t sv = 0;
    std::uint64_t uv = 0;
    switch (k)
    {
    case DatKind::I8:
    case DatKind::I16:
    case DatKind::I32:
    case DatKind::I64:
    {
        const std::size_t w = DatKindSize(k);
        // One byte gives hi = (1 << 7) - 1 = 127 and lo = -128. Eight bytes take the numeric
        // limits instead, because the shift would overflow.
        const std::int64_t hi =
            w == 8 ? std::numeric_limits<std::int64_t>::max() : (std::int64_t(1) << (8 * w - 1)) - 1;
        const std::int64_t lo = w == 8 ? std::numeric_limits<std::int64_t>::min() : -hi - 1;
        if (t.quoted || !ParseSigned(t.text, lo, hi, sv))
        {
            error = "'" + t.text + "' is not a signed " + std::to_string(8 * w) + "-bit number";
            return false;
        }
        PutLE(p, static_cast<std::uint64_t>(sv), w);
        return true;
    }
    case DatKind::U8:
    case DatKind::U16:
    case DatKind::U32:
    case DatKind::U64:
    case DatKind::Bytes:
    {
        const std::size_t w = DatKindSize(k);
        // Two bytes give (1 << 16) - 1 = 65535; a shift by 64 would be undefined, hence the
        // separate case for eight.
        const std::uint64_t hi =
            w == 8 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t(1) << (8 * w)) - 1;
        if (t.quoted || !ParseUnsigned(t.text, hi, uv))
        {
            error = "'" + t.text + "' is not an unsigned " + std::to_string(8 * w) + "-bit number";
            return false;
        }
        PutLE(p, uv, w);
        return true;
    }
    case DatKind::F32:
    case DatKind::F64:
    {
        char* end = nullptr;
        const double d = t.quoted || t.text.empty() ? NAN : std::strtod(t.text.c_str(), &end);
        // The quoted and empty tests must come first: in those cases strtod was not called and end
        // is still null. The finite test turns away "inf", "nan" and overflows such as 1e999.
        if (t.quoted || t.text.empty() || *end != '\0' || !std::isfinite(d))
        {
            error = "'" + t.text + "' is not a number";
            return false;
        }
        if (k == DatKind::F32)
        {
            const float f = static_cast<float>(d);
            std::memcpy(p, &f, 4);
        }
        else
            std::memcpy(p, &d, 8);
        return true;
    }
    case DatKind::Text:
        // One byte is reserved for the terminator, so a 64-byte field takes at most 63 bytes. Bare
        // tokens are accepted here as well as quoted ones.
        if (t.text.size() >= elemSize)
        {
            error = "text '" + t.text + "' does not fit " + std::to_string(elemSize) +
                    " bytes with its terminator";
            return false;
        }
        // No terminator is written; it comes from the zeros with which Compile creates the record.
        std::memcpy(p, t.text.data(), t.text.size());
        return true;
    // FillFields descends into sub-records itself and does not pass this kind here.
    case DatKind::Struct:
        break;
    }
    error = "internal: no value kind";
    return false;
}

// Fills the fields of one record (or sub-record) from tokens[pos...]; stops quietly when the tokens run out.
bool FillFields(const std::vector<const DatField*>& order, std::uint8_t* rec,
                const std::vector<Token>& tokens, std::size_t& pos, std::string& error)
{
    for (const DatField* f : order)
    {
        // A field is an array of n elements, n being 1 for a plain value. The position in the
        // tokens is shared with the nested calls, so values are simply consumed from left to
        // right.
        const std::size_t n = f->size / f->elemSize;
        for (std::size_t e = 0; e < n; ++e)
        {
            // A short record is valid: the fields not reached keep their zeros.
            if (pos >= tokens.size())
                return true;
            std::uint8_t* at = rec + f->offset + e * f->elemSize;
            if (f->kind == DatKind::Struct)
            {
                // A sub-record takes its own fields in layout order; a columns line selects
                // top-level fields only. For m_aSlots the tokens 1001 1 1002 2 fill the first two
                // slots with key and count, and the other 20 stay zero.
                std::vector<const DatField*> subOrder;
                for (std::size_t s = 0; s < f->sub.count; ++s)
                    subOrder.push_back(&f->sub.fields[s]);
                if (!FillFields(subOrder, at, tokens, pos, error))
                    return false;
                continue;
            }
            const std::size_t valueSize = f->kind == DatKind::Text ? f->elemSize : DatKindSize(f->kind);
            // A text element is one value however long it is. Otherwise an element may hold
            // several values: 16 bytes of a 4-byte kind take 4 tokens.
            const std::size_t perElem = f->kind == DatKind::Text ? 1 : f->elemSize / valueSize;
            for (std::size_t v = 0; v < perElem && pos < tokens.size(); ++v)
            {
                if (!PutValue(f->kind, f->elemSize, tokens[pos], at + v * valueSize, error))
                {
                    // Only the innermost field is named, since the outer call hands on the error
                    // of a sub-record unchanged.
                    error = std::string(f->name) + ": " + error;
                    return false;
                }
                ++pos;
            }
        }
    }
    return true;
}

} // namespace

// Works in a single pass over the source. Records collect in body, and the header is put in front
// at the end, when their count is known.
Result Compile(const std::string& source, const DatLayoutInfo* defaultLayout)
{
    Result r;
    r.layout = defaultLayout;
    std::vector<const DatField*> columns;
    std::vector<std::uint8_t> body;
    bool layoutNamed = false;

    // Drops the bytes but leaves the layout and the number of records finished so far in the
    // result.
    auto fail = [&r](std::size_t line, const std::string& what)
    {
        r.ok = false;
        r.error = "line " + std::to_string(line) + ": " + what;
        r.bytes.clear();
        return r;
    };
    // Until a columns line says otherwise, values follow the order of the fields in the layout.
    auto allColumns = [&columns](const DatLayoutInfo* l)
    {
        columns.clear();
        for (std::size_t i = 0; i < l->fields.count; ++i)
            columns.push_back(&l->fields.fields[i]);
    };
    if (r.layout != nullptr)
        allColumns(r.layout);

    std::size_t lineNo = 0;
    std::size_t start = 0;
    // Start may equal the size, which reads a last line that is empty. After the final line start
    // is size + 1 and the loop ends: for "a\nb" it goes 0, 2, 4.
    while (start <= source.size())
    {
        // One logical line: a trailing backslash joins the next physical line.
        std::string logical;
        // Errors in a continued line are reported at its first physical line.
        const std::size_t firstLine = lineNo + 1;
        for (;;)
        {
            if (start > source.size())
                break;
            std::size_t nl = source.find('\n', start);
            if (nl == std::string::npos)
                nl = source.size();
            std::string physical = source.substr(start, nl - start);
            start = nl + 1;
            ++lineNo;
            // Trimming comes before the backslash test, so a continuation still works with CRLF
            // line ends or blanks after the backslash.
            while (!physical.empty() &&
                   (physical.back() == '\r' || physical.back() == ' ' || physical.back() == '\t'))
                physical.pop_back();
            if (!physical.empty() && physical.back() == '\\')
            {
                physical.pop_back();
                // The added space keeps the last value of this line from merging with the first of
                // the next. Joining happens before comments are cut, so a comment that ends in a
                // backslash continues too.
                logical += physical + " ";
                continue;
            }
            logical += physical;
            break;
        }
        std::vector<Token> tokens;
        std::string error;
        if (!Tokenize(logical, tokens, error))
            return fail(firstLine, error);
        if (tokens.empty())
            continue;
        // A record whose first text is the word layout or columns must quote it to be read as
        // data.
        const Token& head = tokens[0];
        if (!head.quoted && head.text == "layout")
        {
            if (tokens.size() != 2)
                return fail(firstLine, "layout takes one record name");
            // Records already in body have the size of the current layout, so it cannot change
            // after them.
            if (layoutNamed || !body.empty())
                return fail(firstLine, "layout must come once, before the records");
            const DatLayoutInfo* l = DatLayoutRegistry::FindByName(tokens[1].text);
            if (l == nullptr)
                return fail(firstLine, "unknown layout " + tokens[1].text);
            // This compares pointers, so a default layout has to be the registry's own entry, not
            // a copy. Naming the same layout again is allowed.
            if (r.layout != nullptr && r.layout != l)
                return fail(firstLine, std::string("layout ") + l->name + " does not belong to this file (" +
                                           r.layout->name + ")");
            r.layout = l;
            layoutNamed = true;
            // Restores the full field order, which also drops a columns line given earlier under
            // the default layout.
            allColumns(l);
            continue;
        }
        if (r.layout == nullptr)
            return fail(firstLine, "no layout: name one with 'layout <record>'");
        if (!head.quoted && head.text == "columns")
        {
            // The new list replaces the old one, even between records. For StItemData, columns
            // m_nPrice m_nKey followed by 500 7 writes 500 at offset 74 and 7 at offset 0, and the
            // rest of the 238 bytes stay zero.
            columns.clear();
            for (std::size_t i = 1; i < tokens.size(); ++i)
            {
                const DatField* found = nullptr;
                for (std::size_t f = 0; f < r.layout->fields.count; ++f)
                    if (tokens[i].text == r.layout->fields.fields[f].name)
                        found = &r.layout->fields.fields[f];
                if (found == nullptr)
                    return fail(firstLine, "no field " + tokens[i].text + " in " + r.layout->name);
                for (const DatField* c : columns)
                    if (c == found)
                        return fail(firstLine, "field " + tokens[i].text + " named twice");
                columns.push_back(found);
            }
            if (columns.empty())
                return fail(firstLine, "columns names no field");
            continue;
        }
        // A record.
        const std::size_t recSize = r.layout->fields.recordSize;
        const std::size_t at = body.size();
        // The zero fill supplies omitted fields and text terminators. Growing may move the buffer,
        // so the record is kept as an offset and its address is taken only afterwards.
        body.resize(at + recSize, 0);
        std::size_t pos = 0;
        if (!FillFields(columns, body.data() + at, tokens, pos, error))
            return fail(firstLine, error);
        // Tokens left after the last column are an error, unlike missing ones.
        if (pos < tokens.size())
            return fail(firstLine, "too many values (" + std::to_string(tokens.size() - pos) + " left over)");
        ++r.records;
    }
    // Reached without a layout when the source has only blank lines and comments and no default
    // was passed.
    if (r.layout == nullptr)
        return fail(lineNo, "no layout: name one with 'layout <record>'");

    const std::size_t recSize = r.layout->fields.recordSize;
    StBinaryFileHeader h;
    h.m_nRecordSize = recSize;
    h.m_nRecordCount = r.records;
    // The data size leaves out the header: two StItemData records give 2 * 238 = 476. With no
    // records the result is still a valid header alone.
    h.m_nDataSize = static_cast<std::uint64_t>(r.records) * recSize;
    r.bytes.resize(DatFile::kHeaderSize);
    DatFile::WriteHeader(h, r.bytes.data());
    r.bytes.insert(r.bytes.end(), body.begin(), body.end());
    r.ok = true;
    return r;
}

} // namespace DatTextCompiler
