// UI widgets: the touchable base, buttons and the one-line text input.
#pragma once

#include "pf/Ext.h"
#include "pf/Input.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <functional>
#include <string>

namespace pf
{

class Touch;
class SingleTouchListener;

// ---------------------------------------------------------------------------------------------
// Widget

// A node that takes touches through its own scene-graph listener. It claims a touch that begins
// inside its content rectangle while it is visible, enabled and touch-enabled, every ancestor is
// visible and every widget ancestor enabled; it swallows what it claims unless told not to.
// Release inside the rectangle is Ended (and a click), outside it Canceled.
class Widget : public SceneNode
{
public:
    enum class TouchEventType
    {
        Began,
        Moved,
        Ended,
        Canceled,
    };
    using TouchCallback = std::function<void(SceneNode* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(SceneNode* sender)>;
    using FocusCallback = std::function<void(Widget* lost, Widget* gained)>;

    static Widget* create() { return Create<Widget>(); }
    Widget();
    ~Widget() override;

    // Touch enabled registers the widget's listener with the router; disabled removes it.
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Bright off shows the disabled look (a disabled widget is not bright).
    virtual void setBright(bool on) { m_bright = on; }
    bool isBright() const { return m_bright; }
    virtual void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return m_swallow; }
    // How much a pressed widget grows (Button with its pressed action on).
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }

    void addTouchEventListener(TouchCallback callback) { m_onTouch = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_onClick = std::move(callback); }

    // The world point lies inside the content rectangle (edges inside).
    virtual bool hitTest(const Float2& worldPoint) const;
    // Visible, enabled and touch-enabled; ancestors visible; widget ancestors enabled.
    bool isTouchable() const;

    // Acts as if a touch of that type reached the widget (a press then a release is a tap); the
    // game sends a release to a text input to open its keyboard.
    void sendTouchEvent(TouchEventType type);

    const Float2& getTouchBeganPosition() const { return m_touchBegan; }
    const Float2& getTouchMovePosition() const { return m_touchMoved; }
    const Float2& getTouchEndPosition() const { return m_touchEnded; }

    // ---- Controller focus ----
    void setFocusEnabled(bool on) { m_focusEnabled = on; }
    bool isFocusEnabled() const { return m_focusEnabled; }
    // Focusing a widget unfocuses the previous one; both hear the change through their callbacks.
    void setFocused(bool on);
    bool isFocused() const;
    void requestFocus() { setFocused(true); }
    void setFocusChangedCallback(FocusCallback callback) { m_onFocusChanged = std::move(callback); }
    static Widget* getCurrentFocusedWidget();

    SingleTouchListener* getTouchListener() const { return m_listener.get(); }

protected:
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // The reactions, also used by sendTouchEvent.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // Pressed look on or off.
    virtual void onPressStateChanged(bool /*pressed*/) {}

private:
    static void ChangeFocus(Widget* lost, Widget* gained);

    Ref<SingleTouchListener> m_listener;
    TouchCallback m_onTouch;
    ClickCallback m_onClick;
    FocusCallback m_onFocusChanged;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_swallow = true;
    bool m_focusEnabled = true;
    float m_zoomScale = 0.1f;
    Float2 m_touchBegan, m_touchMoved, m_touchEnded;
};

// ---------------------------------------------------------------------------------------------
// Button

// Where the button's images come from: files, or frame cuts of the frame book.
enum class TextureSource
{
    Local,
    Frame,
};

class Button : public Widget
{
public:
    enum class Face
    {
        Normal,
        Pressed,
        Disabled,
    };

    // Touch enabled from the start. Images that cannot be loaded leave that face empty (logged).
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureSource source = TextureSource::Local);
    Button();

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureSource source = TextureSource::Local);
    void loadTextureNormal(const std::string& file, TextureSource source = TextureSource::Local);
    void loadTexturePressed(const std::string& file, TextureSource source = TextureSource::Local);
    void loadTextureDisabled(const std::string& file, TextureSource source = TextureSource::Local);
    const std::string& getNormalFile() const { return m_files[0]; }
    const std::string& getPressedFile() const { return m_files[1]; }
    const std::string& getDisabledFile() const { return m_files[2]; }
    // The image of a face; none when it has none.
    Texture* getFaceTexture(Face face) const { return m_textures[static_cast<int>(face)].get(); }
    const Rect2& getFaceRect(Face face) const { return m_rects[static_cast<int>(face)]; }
    // Disabled shows the disabled face, pressed the pressed one (each falling back to normal).
    Face getShownFace() const;

    // Loading the normal image sizes the button to it unless nine-slice is on (then the size is
    // the caller's); turning nine-slice off sizes it to the normal image again.
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect2& insets) { m_capInsets = insets; }
    const Rect2& getCapInsets() const { return m_capInsets; }

    // Shrink while pressed: the pressed button is drawn at 1 + zoom scale (a negative zoom shrinks).
    void setPressedActionEnabled(bool on) { m_pressedAction = on; }
    bool isPressedActionEnabled() const { return m_pressedAction; }
    // Scale the face is drawn at now.
    float getFaceScale() const;

    // Selectable state (extension): stored and read back; a tab shows its selected look.
    void setSelected(bool on) { m_selected = on; }
    bool isSelected() const { return m_selected; }

    // Title text on the button.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Rgb8& color);
    // Made on first use, centred on the button.
    Label* getTitleLabel();

    // Records the shown face's image.
    void draw(DrawPass& pass, const Matrix4& nodeToWorld) override;

protected:
    void onPressStateChanged(bool pressed) override;

private:
    void loadFace(int face, const std::string& file, TextureSource source);

    std::string m_files[3];
    Ref<Texture> m_textures[3];
    Rect2 m_rects[3];
    bool m_scale9 = false;
    bool m_pressed = false;
    bool m_pressedAction = false;
    bool m_selected = false;
    Rect2 m_capInsets;
    Ref<Label> m_title; // kept so that a removed title comes back on the next use
};

// ---------------------------------------------------------------------------------------------
// TextInput

class TextInput;

// Notifications of a text input. All default to nothing.
class TextInputDelegate
{
public:
    virtual ~TextInputDelegate() = default;
    virtual void editBoxEditingDidBegin(TextInput* /*input*/) {}
    virtual void editBoxTextChanged(TextInput* /*input*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(TextInput* /*input*/) {}
    virtual void editBoxEditingDidEnd(TextInput* /*input*/) {}
};

// A one-line text box on a nine-slice background. A touch release opens the keyboard (began);
// typing stores the text through the maximum length and the string filter (changed); the return
// key sends return, then closes the keyboard (ended).
class TextInput : public Widget
{
public:
    enum class InputMode
    {
        Any = 0,
        EmailAddress = 1,
        Numeric = 2,
        PhoneNumber = 3,
        Url = 4,
        Decimal = 5,
        SingleLine = 6,
    };
    enum class ReturnKind
    {
        Default = 0,
        Done = 1,
        Send = 2,
        Search = 3,
        Go = 4,
    };

    // None without a normal background or with an empty size.
    static TextInput* create(const Extent2& size, NineSliceImage* normal, NineSliceImage* pressed = nullptr,
                             NineSliceImage* disabled = nullptr);
    // The background from an image file; none when it cannot be loaded.
    static TextInput* create(const Extent2& size, const std::string& backgroundFile);
    TextInput();

    // Stored through the maximum length and the filter; the delegate hears nothing.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }

    // Code points; 0 or less = no limit. Only later texts are cut.
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }
    void setStringFilter(IStringFilter* filter) { m_filter = filter; }
    IStringFilter* getStringFilter() const { return m_filter; }
    void setDelegate(TextInputDelegate* delegate) { m_delegate = delegate; }
    TextInputDelegate* getDelegate() const { return m_delegate; }

    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    void setReturnType(ReturnKind kind) { m_returnKind = kind; }
    ReturnKind getReturnType() const { return m_returnKind; }

    // Style (stored only).
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name) { m_fontName = name; }
    void setFontSize(float size) { m_fontSize = size; }
    void setFontColor(const Rgba8& color) { m_fontColor = color; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name) { m_placeholderFont = name; }
    void setPlaceholderFontSize(float size) { m_placeholderSize = size; }
    void setPlaceholderFontColor(const Rgba8& color) { m_placeholderColor = color; }
    void setTextHorizontalAlignment(TextHAlignment h) { m_hAlign = h; }
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    const Rgba8& getFontColor() const { return m_fontColor; }
    const std::string& getPlaceholderFontName() const { return m_placeholderFont; }
    float getPlaceholderFontSize() const { return m_placeholderSize; }
    const Rgba8& getPlaceholderFontColor() const { return m_placeholderColor; }
    TextHAlignment getTextHorizontalAlignment() const { return m_hAlign; }
    NineSliceImage* getBackground() const { return m_background.get(); }

    // The device keyboard: opening sends began, closing sends ended; each only on a change.
    void openKeyboard();
    void closeKeyboard();
    bool isKeyboardOpen() const { return m_keyboardOpen; }

    // What the keyboard does: text typed (replacing the text; changed), the return key
    // (return, then the keyboard closes). Nothing while the keyboard is closed.
    void keyboardTyped(const std::string& text);
    void keyboardReturn();

    // The text as it would be stored: cut to the maximum length, then filtered, then cut again.
    std::string limitText(const std::string& text) const;

protected:
    void releaseUpEvent() override;

private:
    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = -1;
    IStringFilter* m_filter = nullptr;
    TextInputDelegate* m_delegate = nullptr;
    InputMode m_inputMode = InputMode::Any;
    ReturnKind m_returnKind = ReturnKind::Default;
    std::string m_fontName = Label::kDefaultSystemFont;
    float m_fontSize = 20.0f;
    Rgba8 m_fontColor = Rgba8::WHITE;
    std::string m_placeholderFont = Label::kDefaultSystemFont;
    float m_placeholderSize = 20.0f;
    Rgba8 m_placeholderColor = Rgba8(127, 127, 127, 255);
    TextHAlignment m_hAlign = TextHAlignment::Left;
    Ref<NineSliceImage> m_background;
    Ref<NineSliceImage> m_pressedBackground;
    Ref<NineSliceImage> m_disabledBackground;
    bool m_keyboardOpen = false;
};

} // namespace pf
