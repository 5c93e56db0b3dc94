// UI widgets: the touchable base, buttons, layout panels, list views, sliders and the one-line
// text input.
#pragma once

#include "pf/Ext.h"
#include "pf/Input.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <functional>
#include <string>
#include <vector>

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
    // The hit test, and the point lies in the view of every list the widget sits in: a row
    // scrolled out of its list takes no touch.
    bool hitTestShown(const Float2& worldPoint) const;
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
    // Every widget ancestor hears the touches a descendant widget takes (a list view selects the
    // row under a button and scrolls when the button is dragged).
    virtual void interceptTouchEvent(TouchEventType /*type*/, Widget* /*sender*/, Touch* /*touch*/) {}

private:
    static void ChangeFocus(Widget* lost, Widget* gained);
    void passToAncestors(TouchEventType type, Touch* touch);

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

    // Clipping of the children to the button's rectangle (stored only).
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }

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
    bool m_clipping = false;
    Rect2 m_capInsets;
    Ref<Label> m_title; // kept so that a removed title comes back on the next use
};

// ---------------------------------------------------------------------------------------------
// Panel

// A layout panel: a widget with a background fill (state only), lower-left anchor and touch off
// until asked. Layout-file windows are panels.
class Panel : public Widget
{
public:
    enum class BackgroundColorType
    {
        None = 0,
        Solid = 1,
        Gradient = 2,
    };

    static Panel* create();
    Panel();

    // The panel's own initialisation, run once by whoever makes the panel before anything of a
    // derived class.
    virtual bool init();
    bool isInitialised() const { return m_initialised; }

    void setBackGroundColorType(BackgroundColorType type) { m_colorType = type; }
    BackgroundColorType getBackGroundColorType() const { return m_colorType; }
    // A solid colour; for the gradient, its start and end.
    void setBackGroundColor(const Rgb8& color) { m_bgColor = color; }
    void setBackGroundColor(const Rgb8& start, const Rgb8& end);
    const Rgb8& getBackGroundColor() const { return m_bgColor; }
    const Rgb8& getBackGroundStartColor() const { return m_startColor; }
    const Rgb8& getBackGroundEndColor() const { return m_endColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { m_bgOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return m_bgOpacity; }
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }

private:
    BackgroundColorType m_colorType = BackgroundColorType::None;
    Rgb8 m_bgColor = Rgb8::WHITE;
    Rgb8 m_startColor = Rgb8::WHITE;
    Rgb8 m_endColor = Rgb8::WHITE;
    std::uint8_t m_bgOpacity = 255;
    bool m_clipping = false;
    bool m_initialised = false;
};

// ---------------------------------------------------------------------------------------------
// ListView

// A scrolling list of items inside an inner container. Items are laid out at once on every change:
// a vertical list from the top down, a horizontal one from the left, separated by the items margin
// and aligned across by the gravity. The inner container is at least the view's size; its position
// stays within the bounds that keep the view covered. Selection: a touch that begins on a row sends
// SelectedItemStart, its release without scrolling SelectedItemEnd; setting the index in code sends
// both. Automatic scrolls run on the scheduler and end with AutoscrollEnded.
class ListView : public Panel
{
public:
    enum class Direction
    {
        None = 0,
        Vertical = 1,
        Horizontal = 2,
        Both = 3,
    };
    enum class Gravity
    {
        Left = 0,
        Right = 1,
        CenterHorizontal = 2,
        Top = 3,
        Bottom = 4,
        CenterVertical = 5,
    };
    enum class MagneticType
    {
        None = 0,
        Center = 1,
        Both = 2,
        Left = 3,
        Right = 4,
        Top = 5,
        Bottom = 6,
    };
    enum class EventType
    {
        SelectedItemStart,
        SelectedItemEnd,
    };
    enum class ScrollEventType
    {
        Scrolling,
        AutoscrollEnded,
    };
    // Which edge of an item a scroll to it brings to the same edge of the view.
    enum class ItemEdge
    {
        Top,
        Bottom,
    };
    using SelectCallback = std::function<void(SceneNode* sender, EventType type)>;
    using ScrollCallback = std::function<void(SceneNode* sender, ScrollEventType type)>;

    // A drag longer than this (design units) scrolls instead of selecting.
    static constexpr float kScrollThreshold = 10.0f;

    static ListView* create();
    ListView();
    ~ListView() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setMagneticType(MagneticType type) { m_magnetic = type; }
    MagneticType getMagneticType() const { return m_magnetic; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setBounceEnabled(bool on) { m_bounce = on; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool on) { m_inertia = on; }
    bool isInertiaScrollEnabled() const { return m_inertia; }
    void setScrollDuration(float seconds) { m_scrollDuration = seconds; }
    float getScrollDuration() const { return m_scrollDuration; }
    void setScrollBarOpacity(std::uint8_t opacity) { m_barOpacity = opacity; }
    std::uint8_t getScrollBarOpacity() const { return m_barOpacity; }
    void setScrollBarPositionFromCorner(const Float2& offset) { m_barCorner = offset; }
    const Float2& getScrollBarPositionFromCorner() const { return m_barCorner; }
    // Seconds the bar stays shown after a scroll (stored only).
    void setScrollBarAutoHideTime(float seconds) { m_barAutoHide = seconds; }
    float getScrollBarAutoHideTime() const { return m_barAutoHide; }
    void setContentSize(const Extent2& size) override;

    // ---- Items ----
    void pushBackCustomItem(SceneNode* item);
    // An index past the end appends.
    void insertCustomItem(SceneNode* item, int index);
    // Out of range removes nothing. Removed items are cleaned up.
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<SceneNode*>& getItems() const { return m_items; }
    std::size_t getItemCount() const { return m_items.size(); }
    // None out of range.
    SceneNode* getItem(int index) const;
    // -1 for a node that is not an item.
    int getIndex(const SceneNode* item) const;
    // Lays the items out again (after an item changed its size).
    void doLayout();
    void forceDoLayout() { doLayout(); }
    void refreshView() { doLayout(); }

    // ---- Selection ----
    void addEventListener(SelectCallback callback) { m_onSelect = std::move(callback); }
    void addScrollEventListener(ScrollCallback callback) { m_onScroll = std::move(callback); }
    // -1 before any selection.
    int getCurSelectedIndex() const { return m_selected; }
    // Start then end, as a touch on the row would; out of range changes nothing.
    void setCurSelectedIndex(int index);

    // ---- Scrolling ----
    Panel* getInnerContainer() const { return m_inner.get(); }
    const Extent2& getInnerContainerSize() const;
    Float2 getInnerContainerPosition() const;
    // Clamped to the bounds.
    void setInnerContainerPosition(const Float2& position);
    void jumpToTop();
    void jumpToBottom();
    // The item's point at itemAnchor comes to the view's point at ratioInView (both unit fractions).
    void jumpToItem(int index, const Float2& ratioInView, const Float2& itemAnchor);
    // Automatic scrolls over seconds (0 or less: at once); attenuated ones slow down towards the end.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToItem(int index, const Float2& ratioInView, const Float2& itemAnchor, float seconds);
    // Extension: brings the item's top (bottom) edge to the view's top (bottom) edge, automatically.
    void scrollToItem(int index, ItemEdge edge, float seconds = 0.5f);
    bool isAutoScrolling() const { return m_autoScrolling; }
    // Ends a running automatic scroll at its target at once (AutoscrollEnded).
    void finishAutoScroll();

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    friend class ListViewInner;
    void itemDetached(SceneNode* item);
    bool scrollsX() const { return m_direction == Direction::Horizontal || m_direction == Direction::Both; }
    bool scrollsY() const { return m_direction == Direction::Vertical || m_direction == Direction::Both; }
    Float2 clampInner(const Float2& position) const;
    Float2 innerForItem(int index, const Float2& ratioInView, const Float2& itemAnchor) const;
    void startAutoScroll(const Float2& target, float seconds, bool attenuated);
    void stepAutoScroll(float dt);
    void touchStarted(const Float2& worldPoint);
    void touchMoved(const Float2& worldPoint);
    void touchFinished(bool released);
    void fireSelect(EventType type);
    void fireScroll(ScrollEventType type);

    Ref<Panel> m_inner;
    std::vector<SceneNode*> m_items;
    float m_lastViewHeight = 0.0f;
    Direction m_direction = Direction::Vertical;
    Gravity m_gravity = Gravity::CenterVertical;
    MagneticType m_magnetic = MagneticType::None;
    float m_margin = 0.0f;
    bool m_bounce = false;
    bool m_inertia = true;
    float m_scrollDuration = 0.0f;
    std::uint8_t m_barOpacity = 102;
    Float2 m_barCorner;
    float m_barAutoHide = 0.2f;
    SelectCallback m_onSelect;
    ScrollCallback m_onScroll;
    int m_selected = -1;

    // The touch in progress: the row it began on, where it was last, how far it went.
    int m_touchRow = -1;
    bool m_touching = false;
    Float2 m_lastTouch;
    float m_touchTravel = 0.0f;

    bool m_autoScrolling = false;
    bool m_autoAttenuated = false;
    Float2 m_autoStart;
    Float2 m_autoTarget;
    float m_autoTime = 0.0f;
    float m_autoElapsed = 0.0f;
};

// ---------------------------------------------------------------------------------------------
// ValueSlider

// A horizontal slider: a bar, a ball and a progress bar (images stored only) and a percent. A touch
// on the slider moves the ball to the touched point; a change of percent by touch sends the one
// event. Setting the percent in code sends nothing.
class ValueSlider : public Widget
{
public:
    enum class EventType
    {
        PercentageChanged,
    };
    using SlideCallback = std::function<void(SceneNode* sender, EventType type)>;

    static ValueSlider* create();
    static ValueSlider* create(const std::string& bar, const std::string& ball,
                               TextureSource source = TextureSource::Local);
    ValueSlider();

    // The bar sizes the slider to its image unless nine-slice is on; a file that cannot be loaded
    // leaves the slider as it was (logged).
    void loadBarTexture(const std::string& file, TextureSource source = TextureSource::Local);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureSource source = TextureSource::Local);
    void loadProgressBarTexture(const std::string& file, TextureSource source = TextureSource::Local);
    const std::string& getBarFile() const { return m_barFile; }
    const std::string& getBallNormalFile() const { return m_ballFiles[0]; }
    const std::string& getBallPressedFile() const { return m_ballFiles[1]; }
    const std::string& getBallDisabledFile() const { return m_ballFiles[2]; }
    const std::string& getProgressBarFile() const { return m_progressFile; }

    void setScale9Enabled(bool on) { m_scale9 = on; }
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect2& insets);
    void setCapInsetsBarRenderer(const Rect2& insets) { m_barInsets = insets; }
    void setCapInsetProgressBarRenderer(const Rect2& insets) { m_progressInsets = insets; }
    const Rect2& getCapInsetsBarRenderer() const { return m_barInsets; }
    const Rect2& getCapInsetsProgressBarRenderer() const { return m_progressInsets; }

    // Clamped to 0..max percent.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void setMaxPercent(int max);
    int getMaxPercent() const { return m_maxPercent; }
    // The percent a touch at this world point sets.
    int percentAt(const Float2& worldPoint) const;
    // The world point of the ball at a percent (the middle of the slider's height).
    Float2 pointForPercent(float percent) const;

    void addEventListener(SlideCallback callback) { m_onSlide = std::move(callback); }

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

private:
    void slideTo(const Float2& worldPoint);

    std::string m_barFile;
    std::string m_ballFiles[3];
    std::string m_progressFile;
    bool m_scale9 = false;
    Rect2 m_barInsets;
    Rect2 m_progressInsets;
    int m_percent = 0;
    int m_maxPercent = 100;
    SlideCallback m_onSlide;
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
    // Extension: the return flag, set by the return key before the delegate hears of it; the game
    // clears it once it has acted on the return.
    void setReturnFlag(bool on) { m_returnFlag = on; }
    bool getReturnFlag() const { return m_returnFlag; }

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
    bool m_returnFlag = false;
};

// The device's picture chooser. The delegate hears once per opening: the picked picture, or none
// when the player backed out.
class ImagePickerDelegate
{
public:
    virtual ~ImagePickerDelegate() = default;
    virtual void didFinishPickingWithResult(Texture* texture) = 0;
};

class ImagePicker
{
public:
    static constexpr const char* kLogTag = "ImagePicker";
    static ImagePicker& Get();

    // Opens the chooser for this delegate (a later opening takes over from an earlier one).
    // Headless nothing is chosen until a test answers.
    void open(ImagePickerDelegate* delegate);
    bool isOpen() const { return m_delegate != nullptr; }
    ImagePickerDelegate* getDelegate() const { return m_delegate; }
    int getOpenCount() const { return m_opened; }
    // A delegate going away: the chooser no longer answers it.
    void forget(ImagePickerDelegate* delegate);

    // Test hooks. The open chooser answers with a texture of these RGBA pixels (rows top first),
    // kept in the given device format; false (and nothing answered) when none is open or the
    // pixels do not fill the size.
    bool answer(const std::vector<std::uint8_t>& rgba, int width, int height,
                PixelFormat format = PixelFormat::RGBA8888);
    // The open chooser answers with none; false when none is open.
    bool answerNone();

private:
    ImagePickerDelegate* m_delegate = nullptr;
    int m_opened = 0;
};

} // namespace pf
