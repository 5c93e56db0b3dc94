// 2D nodes and their textures: images, nine-slice images, labels with documented text metrics,
// colour layers and billboards; the texture store and the books of fake texture descriptions.
#pragma once

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Ext.h"
#include "pf/Math.h"
#include "pf/Scene.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pf
{

// ---------------------------------------------------------------------------------------------
// Textures

// How a texture or render target keeps its pixels on the device.
enum class PixelFormat
{
    RGBA8888,
    RGB565,
    A8,
};

enum class TextureWrap
{
    ClampToEdge,
    Repeat,
    MirroredRepeat,
};

// A picture decoded from the bytes of an image file. Headless, only the header is read: PNG and
// JPEG are recognised by their signatures, their width and height taken, and the bytes kept as the
// picture's data. Anything else fails, and getError() says why.
class Image
{
public:
    enum class Format
    {
        Unknown,
        Png,
        Jpeg,
    };

    // False (and nothing kept) when the bytes are not a PNG or JPEG whose size can be read.
    bool initWithImageData(const std::uint8_t* data, std::size_t length);

    Format getFileType() const { return m_format; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<std::uint8_t>& getData() const { return m_data; }
    // Why the last decoding failed; empty after a success.
    const std::string& getError() const { return m_error; }

private:
    bool Fail(const char* why);

    Format m_format = Format::Unknown;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_data;
    std::string m_error;
};

// A picture's size, and its RGBA pixels when it was made from raw data (the only pixel path).
class Texture : public RefCounted
{
public:
    Texture(const std::string& path, const Extent2& size);

    // From raw RGBA data, rows top first: none unless w, h > 0 and data holds w * h * 4 bytes.
    static Texture* createWithData(const std::uint8_t* rgba, std::size_t length, int width, int height);

    const std::string& getPath() const { return m_path; }
    const Extent2& getContentSize() const { return m_size; }
    int getPixelsWide() const { return static_cast<int>(m_size.width); }
    int getPixelsHigh() const { return static_cast<int>(m_size.height); }
    bool hasPixels() const { return !m_pixels.empty(); }
    const std::vector<std::uint8_t>& getPixels() const { return m_pixels; }
    void setPixels(std::vector<std::uint8_t> rgba) { m_pixels = std::move(rgba); }

    void setWrap(TextureWrap s, TextureWrap t)
    {
        m_wrapS = s;
        m_wrapT = t;
    }
    TextureWrap getWrapS() const { return m_wrapS; }
    TextureWrap getWrapT() const { return m_wrapT; }

    // The device format (RGBA8888 unless given); the pixels kept here stay RGBA either way.
    void setPixelFormat(PixelFormat format) { m_format = format; }
    PixelFormat getPixelFormat() const { return m_format; }

private:
    std::string m_path;
    Extent2 m_size;
    std::vector<std::uint8_t> m_pixels;
    PixelFormat m_format = PixelFormat::RGBA8888;
    TextureWrap m_wrapS = TextureWrap::ClampToEdge;
    TextureWrap m_wrapT = TextureWrap::ClampToEdge;
};

// What the texture book says about one file.
struct TextureEntry
{
    Extent2 size;
    std::vector<std::uint8_t> pixels; // RGBA, rows top first; empty when the picture is not needed
};

// Texture files by name (".pvr.ccz", ".png"). Unlisted files follow the shared asset policy:
// Lenient gives 1024 x 1024 for ".pvr.ccz" and 256 x 256 for anything else; Strict fails.
// Files marked missing fail under either policy.
class TextureBook
{
public:
    static constexpr const char* kLogTag = "TextureBook";
    // Read through Files on first use, when present.
    static constexpr const char* kDefaultBookFile = "textures/textures.json";

    static TextureBook& Get();

    void Register(const std::string& file, TextureEntry entry);
    void Register(const std::string& file, const Extent2& size) { Register(file, TextureEntry{size, {}}); }
    // {"textures": {file: {"size": [w, h]}, ...}, "frames": {name: {"texture": file,
    // "rect": [x, y, w, h]}, ...}}; frames go to the frame book. A document that does not parse
    // adds nothing; a faulty entry is skipped; both log a line. True when read without a fault.
    bool LoadJson(const std::string& text, const std::string& source);
    bool LoadFile(const std::string& name);

    // The registered entry, the policy's default, or none (missing, or Strict and unlisted).
    std::optional<TextureEntry> Resolve(const std::string& file);
    const TextureEntry* Find(const std::string& file) const;

    static Extent2 LenientSize(const std::string& file);

private:
    void EnsureDefaultBook();

    std::map<std::string, TextureEntry> m_entries;
    bool m_defaultTried = false;
};

// Loaded textures by file name; the store holds one reference on each.
class TextureStore
{
public:
    static constexpr const char* kLogTag = "TextureStore";
    static TextureStore& Get();

    // The cached texture, or a new one from the texture book; none (and a log line) when the file
    // cannot be loaded.
    Texture* addImage(const std::string& file);
    // Stores a texture under a key of the caller's choice (raw-data textures); replaces the old one.
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures() { m_textures.clear(); }
    std::size_t getTextureCount() const { return m_textures.size(); }

    // Key of the texture archives: four 32-bit words (recorded only).
    void setArchiveKey(const std::array<std::uint32_t, 4>& key) { m_archiveKey = key; }
    const std::array<std::uint32_t, 4>& getArchiveKey() const { return m_archiveKey; }

private:
    std::map<std::string, Ref<Texture>> m_textures;
    std::array<std::uint32_t, 4> m_archiveKey{};
};

// A named rectangle of a texture.
class FrameCut : public RefCounted
{
public:
    FrameCut(const std::string& name, Texture* texture, const Rect2& rect);

    const std::string& getName() const { return m_name; }
    Texture* getTexture() const { return m_texture.get(); }
    const Rect2& getRect() const { return m_rect; }
    Extent2 getOriginalSize() const { return m_rect.size; }

private:
    std::string m_name;
    Ref<Texture> m_texture;
    Rect2 m_rect;
};

// Frame-cut names -> (texture file, rectangle). A name the book does not list falls back to a
// whole-texture file of that name.
class FrameBook
{
public:
    static constexpr const char* kLogTag = "FrameBook";
    static FrameBook& Get();

    void Register(const std::string& name, const std::string& textureFile, const Rect2& rect);
    bool IsRegistered(const std::string& name) const { return m_entries.count(name) != 0; }
    // The cut, made on first request; none when its texture cannot be loaded.
    FrameCut* getFrameCut(const std::string& name);
    void removeAll();

private:
    struct Entry
    {
        std::string texture;
        Rect2 rect;
    };
    std::map<std::string, Entry> m_entries;
    std::map<std::string, Ref<FrameCut>> m_cuts;
};

// Font files by name. Lenient: unknown fonts load; Strict: only registered ones. Marked-missing
// files fail under either policy. System fonts ("Arial") always load.
class FontBook
{
public:
    static FontBook& Get();
    void Register(const std::string& file) { m_fonts.push_back(file); }
    bool CanLoad(const std::string& file) const;

private:
    std::vector<std::string> m_fonts;
};

// ---------------------------------------------------------------------------------------------
// Nodes

// An image from a texture, whole or a rectangle of it. Frame animations play on it.
class ImageNode : public SceneNode, public FrameSink
{
public:
    static constexpr const char* kLogTag = "ImageNode";

    // An empty image: no texture, no size.
    static ImageNode* create();
    // None when the file cannot be loaded.
    static ImageNode* create(const std::string& file);
    static ImageNode* create(const std::string& file, const Rect2& rect);
    static ImageNode* createWithTexture(Texture* texture);
    static ImageNode* createWithTexture(Texture* texture, const Rect2& rect);
    static ImageNode* createWithFrameCut(FrameCut* cut);
    // Through the frame book (unknown names fall back to a file of that name).
    static ImageNode* createWithFrameCutName(const std::string& name);

    ImageNode();

    // False (image unchanged) when the file cannot be loaded.
    bool setTexture(const std::string& file);
    // The whole texture; none empties the image.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // The content size follows the rectangle.
    void setTextureRect(const Rect2& rect);
    const Rect2& getTextureRect() const { return m_rect; }
    void setFrameCut(FrameCut* cut);
    bool setFrameCutName(const std::string& name);

    void setFlippedX(bool on) { m_flipX = on; }
    void setFlippedY(bool on) { m_flipY = on; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }
    void setBlendFunc(const BlendMode& mode) { m_blend = mode; }
    const BlendMode& getBlendFunc() const { return m_blend; }

    // Records the texture drawn.
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;
    // The frame's texture and rectangle; a texture that cannot be loaded keeps the current one.
    void showAnimationFrame(const FrameAnimation::Frame& frame) override;

protected:
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect2& rect);

private:
    Ref<Texture> m_texture;
    Rect2 m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::ALPHA_PREMULTIPLIED;
};

// The game spells the plain image "Sprite" where it names the node kind as a template argument.
using Sprite = ImageNode;

// An image stretched by nine slices around cap insets (state only: nothing is drawn).
class NineSliceImage : public SceneNode
{
public:
    // An empty image: no texture, no size.
    static NineSliceImage* create();
    // None when the file cannot be loaded. Without a rectangle the whole texture is used.
    static NineSliceImage* create(const std::string& file);
    static NineSliceImage* create(const std::string& file, const Rect2& rect);
    static NineSliceImage* create(const std::string& file, const Rect2& rect, const Rect2& capInsets);
    static NineSliceImage* createWithFrameCutName(const std::string& name);

    NineSliceImage();

    bool setTexture(const std::string& file, const Rect2& rect);
    Texture* getTexture() const { return m_texture.get(); }
    const std::string& getFile() const { return m_file; }
    const Rect2& getTextureRect() const { return m_rect; }
    // The rectangle's size: the size before stretching.
    Extent2 getOriginalSize() const { return m_rect.size; }

    void setScale9Enabled(bool on) { m_scale9 = on; }
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect2& insets) { m_capInsets = insets; }
    const Rect2& getCapInsets() const { return m_capInsets; }
    void setPreferredSize(const Extent2& size) { setContentSize(size); }

    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

private:
    Ref<Texture> m_texture;
    std::string m_file;
    Rect2 m_rect;
    Rect2 m_capInsets;
    bool m_scale9 = true;
};

enum class TextHAlignment
{
    Left,
    Center,
    Right,
};

enum class TextVAlignment
{
    Top,
    Center,
    Bottom,
};

// ---------------------------------------------------------------------------------------------
// Text

// Text laid out with fixed metrics, so that tests can compute sizes:
// - every code point advances 0.5 x font size (plus the additional kerning between two code points);
// - a line is 1.25 x font size high; lines are separated by the line spacing; "\n" breaks a line;
// - with a width set, lines wrap at the last code point that fits (at least one per line);
// - with both dimensions set, the content size is the dimensions; with only the width, the height
//   is that of the wrapped text; without dimensions, the size of the text;
// - overflow Shrink lowers the rendering font size one point at a time (not below 1) until the
//   wrapped text fits the dimensions; ResizeHeight makes the height that of the wrapped text;
// - outline, shadow and glow do not change the size.
class Label : public SceneNode
{
public:
    static constexpr const char* kDefaultSystemFont = "Arial";

    enum class Overflow
    {
        None,
        Clamp,
        Shrink,
        ResizeHeight,
    };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Extent2& dimensions = Extent2::ZERO,
                                       TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);
    // None when the font file cannot be loaded.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Extent2& dimensions = Extent2::ZERO,
                                TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);

    Label();

    // The text passes through the string filter when one is set; getString() answers what is shown.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_shown; }
    // The text as given, before the filter.
    const std::string& getOriginalString() const { return m_given; }
    // Setting a filter sets the current text again through it. The label does not own the filter.
    void setStringFilter(IStringFilter* filter);
    IStringFilter* getStringFilter() const { return m_filter; }

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return m_systemFont; }
    // False (font unchanged) when the file cannot be loaded.
    bool setTTFFontFile(const std::string& fontFile);
    const std::string& getTTFFontFile() const { return m_ttfFile; }
    bool isTTF() const { return !m_ttfFile.empty(); }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // The size after Shrink; equals the font size otherwise.
    float getRenderingFontSize() const { return m_renderSize; }

    void setDimensions(float width, float height);
    Extent2 getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { m_hAlign = h; }
    void setVerticalAlignment(TextVAlignment v) { m_vAlign = v; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return m_overflow; }
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return m_kerning; }
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_lineSpacing; }

    // Style (stored only).
    void setTextColor(const Rgba8& color) { m_textColor = color; }
    const Rgba8& getTextColor() const { return m_textColor; }
    // A negative width keeps the label's own outline width (1 when it has none).
    void enableOutline(const Rgba8& color, int width);
    void enableShadow(const Rgba8& color = Rgba8::BLACK, const Extent2& offset = Extent2(2.0f, -2.0f),
                      int blur = 0);
    void enableGlow(const Rgba8& color);
    void enableBold() { m_bold = true; }
    void enableItalics() { m_italic = true; }
    void enableUnderline() { m_underline = true; }
    // Outline, shadow, glow, bold, italics and underline off.
    void disableEffect();
    bool isOutlined() const { return m_outlineWidth > 0; }
    const Rgba8& getOutlineColor() const { return m_outlineColor; }
    int getOutlineSize() const { return m_outlineWidth; }
    bool isShadowEnabled() const { return m_shadow; }
    const Rgba8& getShadowColor() const { return m_shadowColor; }
    const Extent2& getShadowOffset() const { return m_shadowOffset; }
    int getShadowBlurRadius() const { return m_shadowBlur; }
    bool isGlowEnabled() const { return m_glow; }
    const Rgba8& getGlowColor() const { return m_glowColor; }
    bool isBold() const { return m_bold; }
    bool isItalics() const { return m_italic; }
    bool isUnderline() const { return m_underline; }

    // Records the text shown and its size.
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

    // Layout happens at once on every change; this lays out again (the game calls it to be sure).
    void updateContent();
    // Lines after wrapping, and code points of the shown text.
    int getStringNumLines() const { return static_cast<int>(m_lines.size()); }
    const std::vector<std::string>& getLines() const { return m_lines; }
    int getStringLength() const;

    // Code points of UTF-8 text; a malformed byte counts as one.
    static std::size_t CodePoints(const std::string& utf8);
    // The first count code points, never splitting a UTF-8 sequence.
    static std::string CodePointPrefix(const std::string& utf8, std::size_t count);

private:
    // Wrapped lines of the shown text at a font size (width 0: no wrapping), written over lines.
    void wrap(float fontSize, std::vector<std::string>& lines) const;
    Extent2 textSize(const std::vector<std::string>& lines, float fontSize) const;

    std::string m_given;
    std::string m_shown;
    IStringFilter* m_filter = nullptr;
    std::string m_systemFont = kDefaultSystemFont;
    std::string m_ttfFile;
    float m_fontSize = 12.0f;
    float m_renderSize = 12.0f;
    Extent2 m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Overflow m_overflow = Overflow::None;
    float m_kerning = 0.0f;
    float m_lineSpacing = 0.0f;
    std::vector<std::string> m_lines;

    Rgba8 m_textColor = Rgba8::WHITE;
    Rgba8 m_outlineColor = Rgba8::BLACK;
    int m_outlineWidth = 0;
    bool m_shadow = false;
    Rgba8 m_shadowColor = Rgba8::BLACK;
    Extent2 m_shadowOffset;
    int m_shadowBlur = 0;
    bool m_glow = false;
    Rgba8 m_glowColor = Rgba8::WHITE;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
};

// ---------------------------------------------------------------------------------------------
// Layers and billboards

// A layer filled with one colour (state only). By default the size of the visible area.
class ColorLayer : public LayerNode
{
public:
    // Opacity of the dim layer beneath popups.
    static constexpr std::uint8_t kDimOpacity = 178;

    static ColorLayer* create();
    static ColorLayer* create(const Rgba8& color);
    static ColorLayer* create(const Rgba8& color, float width, float height);

    ColorLayer();
    // Colour and opacity together.
    void setColorRgba(const Rgba8& color);
    Rgba8 getColorRgba() const;
    void changeWidth(float w) { setContentSize(Extent2(w, getContentSize().height)); }
    void changeHeight(float h) { setContentSize(Extent2(getContentSize().width, h)); }
    void setBlendFunc(const BlendMode& mode) { m_blend = mode; }
    const BlendMode& getBlendFunc() const { return m_blend; }

    // Records the fill.
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

private:
    BlendMode m_blend = BlendMode::ALPHA_NON_PREMULTIPLIED;
};

// An image that faces the camera in 3D (state only).
class Billboard : public ImageNode
{
public:
    enum class Mode
    {
        ViewPointOriented, // turns towards the camera's position
        ViewPlaneOriented, // parallel to the camera's view plane
    };

    static Billboard* create(Mode mode = Mode::ViewPointOriented);
    // None when the file cannot be loaded.
    static Billboard* create(const std::string& file, Mode mode = Mode::ViewPointOriented);
    static Billboard* create(const std::string& file, const Rect2& rect, Mode mode = Mode::ViewPointOriented);
    static Billboard* createWithTexture(Texture* texture, Mode mode = Mode::ViewPointOriented);

    void setMode(Mode mode) { m_mode = mode; }
    Mode getMode() const { return m_mode; }

private:
    Mode m_mode = Mode::ViewPointOriented;
};

} // namespace pf
