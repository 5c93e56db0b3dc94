/*
 * Lays out text by fixed proportions of the font size instead of real glyph metrics, so the chosen
 * font does not affect the measured size. Setters that bear on the layout store their value and
 * call updateContent, which breaks m_shown into m_lines, reduces the size if the overflow mode
 * asks for it, and sets the content size. m_given holds the text as passed in, m_shown the text
 * after the filter; measuring and drawing use m_shown. Alignment and effects leave the measured
 * size alone, so their setters skip the layout.
 */
#include "pf/Device.h"
#include "pf/Visual2D.h"

#include "pf/Draw.h"

#include <algorithm>

namespace pf
{

namespace
{
constexpr float kAdvance = 0.5f;     // per code point, times the font size
constexpr float kLineHeight = 1.25f; // times the font size
constexpr float kFitSlack = 1e-4f;   // float error when a text fits exactly

// Byte length of the UTF-8 sequence starting at s[i]; a malformed byte counts as one.
std::size_t SequenceLength(const std::string& s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches no pattern and counts as one.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts byte by byte, which also keeps the loop
    // below inside the string.
    if (i + n > s.size())
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

// Sets line n of lines to text, reusing the string already there; lines grows by one when n is its end.
void PutLine(std::vector<std::string>& lines, std::size_t n, const char* text, std::size_t length)
{
    if (n < lines.size())
        lines[n].assign(text, length);
    else
        lines.emplace_back(text, length);
}
} // namespace

std::size_t Label::CodePoints(const std::string& utf8)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i))
        ++count;
    return count;
}

// Cuts only between sequences, so no character is split; a count beyond the end returns the whole
// text.
std::string Label::CodePointPrefix(const std::string& utf8, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < utf8.size(); ++n)
        i += SequenceLength(utf8, i);
    return utf8.substr(0, i);
}

Label::Label()
{
    setAnchorPoint(Float2{0.5f, 0.5f});
}

Label* Label::create()
{
    return Create<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Extent2& dimensions, TextHAlignment h, TextVAlignment v)
{
    // The fields are written directly so that the layout runs once, in setString, and not after
    // each setter.
    Label* label = Create<Label>();
    label->m_systemFont = font;
    label->m_fontSize = size;
    label->m_dimensions = dimensions;
    label->m_hAlign = h;
    label->m_vAlign = v;
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            const Extent2& dimensions, TextHAlignment h, TextVAlignment v)
{
    if (!FontBook::Get().CanLoad(fontFile))
    {
        SysLog::Get().Write(LogPriority::Error, "Label", "cannot load font \"" + fontFile + "\"");
        return nullptr;
    }
    // The font file can be stored after the layout has run, since no measurement depends on it.
    Label* label = createWithSystemFont(text, kDefaultSystemFont, size, dimensions, h, v);
    label->m_ttfFile = fontFile;
    return label;
}

void Label::setString(const std::string& text)
{
    // The unfiltered text is kept so that setStringFilter can start from it again and not filter a
    // text twice.
    m_given = text;
    if (m_filter)
    {
        std::string out;
        m_filter->DoStringFilter(text, out);
        m_shown = out;
    }
    else
        m_shown = text;
    updateContent();
}

void Label::setStringFilter(IStringFilter* filter)
{
    m_filter = filter;
    // This passes m_given to a method that assigns it to m_given; assigning a string to itself
    // leaves it intact. A null filter shows the text as given.
    setString(m_given);
}

void Label::setSystemFontName(const std::string& font)
{
    m_systemFont = font;
    m_ttfFile.clear();
    updateContent();
}

bool Label::setTTFFontFile(const std::string& fontFile)
{
    if (!FontBook::Get().CanLoad(fontFile))
    {
        SysLog::Get().Write(LogPriority::Error, "Label", "cannot load font \"" + fontFile + "\"");
        return false;
    }
    m_ttfFile = fontFile;
    updateContent();
    return true;
}

void Label::setFontSize(float size)
{
    m_fontSize = size;
    updateContent();
}

void Label::setDimensions(float width, float height)
{
    // 0 on a side means no limit there, and negative values are turned into that.
    m_dimensions = Extent2(std::max(0.0f, width), std::max(0.0f, height));
    updateContent();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    m_hAlign = h;
    m_vAlign = v;
}

void Label::setOverflow(Overflow overflow)
{
    m_overflow = overflow;
    updateContent();
}

void Label::setAdditionalKerning(float kerning)
{
    m_kerning = kerning;
    updateContent();
}

void Label::setLineSpacing(float spacing)
{
    m_lineSpacing = spacing;
    updateContent();
}

void Label::enableOutline(const Rgba8& color, int width)
{
    m_outlineColor = color;
    // A negative width keeps the label's own width (one pixel when it has none yet).
    if (width >= 0)
        m_outlineWidth = width;
    else if (m_outlineWidth <= 0)
        m_outlineWidth = 1;
}

void Label::enableShadow(const Rgba8& color, const Extent2& offset, int blur)
{
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowBlur = blur;
}

void Label::enableGlow(const Rgba8& color)
{
    m_glow = true;
    m_glowColor = color;
}

void Label::disableEffect()
{
    // Colours stay stored. With the width back at 0, a later enableOutline with a negative width
    // starts again at one pixel.
    m_outlineWidth = 0;
    m_shadow = false;
    m_glow = false;
    m_bold = m_italic = m_underline = false;
}

// Counts the filtered text, line breaks included.
int Label::getStringLength() const
{
    return static_cast<int>(CodePoints(m_shown));
}

void Label::wrap(float fontSize, std::vector<std::string>& lines) const
{
    // The lines are laid out in place, so a text that changes every frame costs no allocation once
    // its lines have been as long.
    std::size_t used = 0;
    if (!m_shown.empty())
    {
        // Shrinking with only a width keeps the text on its own lines and narrows it instead.
        const bool wrapping =
            m_dimensions.width > 0.0f && !(m_overflow == Overflow::Shrink && m_dimensions.height <= 0.0f);
        const float advance = kAdvance * fontSize;
        const char* text = m_shown.data();
        std::size_t start = 0;
        // Runs one step past the last byte so that the final line, which has no line break behind
        // it, is stored too. "a\n" therefore gives two lines, "a" and an empty one.
        for (std::size_t i = 0; i <= m_shown.size(); ++i)
        {
            if (i != m_shown.size() && m_shown[i] != '\n')
                continue;
            if (!wrapping || i == start)
                PutLine(lines, used++, text + start, i - start);
            else
            {
                // Lines break at the last code point that fits, at least one a line.
                std::size_t lineStart = start, count = 0;
                for (std::size_t at = start; at < i;)
                {
                    const std::size_t n = std::min(SequenceLength(m_shown, at), i - at);
                    // Kerning lies between code points, so count + 1 of them have count gaps. At
                    // font size 20 without kerning the advance is 10; in a width of 35 the fourth
                    // would reach 40, so the line breaks after three.
                    const float widthWith = (count + 1) * advance + count * m_kerning;
                    if (count > 0 && widthWith > m_dimensions.width + kFitSlack)
                    {
                        PutLine(lines, used++, text + lineStart, at - lineStart);
                        lineStart = at;
                        count = 0;
                    }
                    at += n;
                    ++count;
                }
                PutLine(lines, used++, text + lineStart, i - lineStart);
            }
            start = i + 1;
        }
    }
    // Drops lines left over from a longer earlier layout; an empty text ends with none.
    lines.resize(used);
}

Extent2 Label::textSize(const std::vector<std::string>& lines, float fontSize) const
{
    float width = 0.0f;
    for (const std::string& line : lines)
    {
        const auto n = static_cast<float>(CodePoints(line));
        // An empty line is left out, since n - 1 would be -1 and a negative kerning would then
        // give it a width.
        if (n > 0)
            width = std::max(width, n * kAdvance * fontSize + (n - 1) * m_kerning);
    }
    const auto count = static_cast<float>(lines.size());
    // Spacing counts only between lines: two lines at font size 20 with spacing 4 make 2 * 25 + 4
    // = 54.
    const float height = count > 0 ? count * kLineHeight * fontSize + (count - 1) * m_lineSpacing : 0.0f;
    return Extent2(width, height);
}

void Label::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    DrawItem& item = pass.record(this, nodeToWorld);
    item.kind = DrawKind::Label;
    item.color = m_textColor.rgb();
    item.text = m_shown;
    // The size after shrinking, which can be smaller than m_fontSize.
    item.fontSize = m_renderSize;
}

void Label::updateContent()
{
    const Extent2& dims = m_dimensions;
    float size = m_fontSize;
    wrap(size, m_lines);
    Extent2 text = textSize(m_lines, size);
    if (m_overflow == Overflow::Shrink && (dims.width > 0.0f || dims.height > 0.0f))
    {
        auto fits = [&](const Extent2& t)
        {
            return (dims.width <= 0.0f || t.width <= dims.width + kFitSlack) &&
                   (dims.height <= 0.0f || t.height <= dims.height + kFitSlack);
        };
        // Each smaller size is wrapped afresh, since smaller text may need fewer lines. Eight code
        // points from size 10 in a width of 30, with no height set, measure 40, 36, 32 and then
        // 28, so size 7 is used. At size 1 the loop stops even if the text still does not fit.
        while (!fits(text) && size > 1.0f)
        {
            size = std::max(1.0f, size - 1.0f);
            wrap(size, m_lines);
            text = textSize(m_lines, size);
        }
    }
    m_renderSize = size;

    // A given dimension replaces the measured one, even when the text is larger or smaller;
    // ResizeHeight keeps the measured height.
    Extent2 content = text;
    if (dims.width > 0.0f)
        content.width = dims.width;
    if (dims.height > 0.0f && m_overflow != Overflow::ResizeHeight)
        content.height = dims.height;
    setContentSize(content);
}

} // namespace pf
