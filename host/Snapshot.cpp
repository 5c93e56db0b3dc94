/*
 * Draws one logged frame as a PNG with cairo, using outlined boxes and captions in place of the
 * real pictures and models. Write paints the world first, projecting model boxes, labels and
 * picture markers through the frame's camera, and then the screen items over it in list order.
 * Boxes stay in design space with y up until BoxPath and Caption flip them for cairo. The drawing
 * is compiled only with SARNTORMO_HOST_PICTURES; otherwise Write just reports an error. The write
 * check and the projection helpers exist in both builds.
 */
#include "Snapshot.h"
#include "OutputFile.h"

#include <cstdio>

#if SARNTORMO_HOST_PICTURES
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace headless
{

#if SARNTORMO_HOST_PICTURES

namespace
{

// Bit of an item's camera mask that puts it in Write's flat pass; PaintWorld skips items carrying
// it, so nothing is drawn twice.
constexpr std::uint16_t kScreenCamera = 1;
constexpr double kPictureFill = 0.45; // of the node's opacity, so that what lies beneath shows
constexpr double kCaptionSize = 9.0;
constexpr float kWorldPictureMark = 4.0f; // half the side of a world picture's marker

void SetColor(cairo_t* cr, const pf::Rgb8& c, double alpha)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// Design space (y up) to picture space (y down).
void BoxPath(cairo_t* cr, const pf::Rect2& box)
{
    // cairo wants the top edge, so the height is subtracted as well: a box at y 0 with height 20
    // starts at kHeight - 20 in the picture.
    cairo_rectangle(cr, box.origin.x, Snapshot::kHeight - box.origin.y - box.size.height, box.size.width,
                    box.size.height);
}

// The part of a box on the screen; empty (zero size) when none of it is.
pf::Rect2 OnScreen(const pf::Rect2& box)
{
    const float x0 = std::max(box.origin.x, 0.0f);
    const float y0 = std::max(box.origin.y, 0.0f);
    const float x1 = std::min(box.origin.x + box.size.width, static_cast<float>(Snapshot::kWidth));
    const float y1 = std::min(box.origin.y + box.size.height, static_cast<float>(Snapshot::kHeight));
    // An empty overlap on either axis zeroes both sizes, which is why callers need to test the
    // width only.
    if (x1 <= x0 || y1 <= y0)
        return pf::Rect2(0, 0, 0, 0);
    return pf::Rect2(x0, y0, x1 - x0, y1 - y0);
}

// Text from the top-left corner of `at`, cut at `clip` when it has an area. A caption stays inside
// the visible part of its box; a label's text may run past its box, since real glyphs are wider than
// the layout's metrics, but not past the popup it sits in.
void Caption(cairo_t* cr, const pf::Rect2& at, const pf::Rect2& clip, const std::string& text,
             const pf::Rgb8& color, double alpha, double size)
{
    if (text.empty())
        return;
    // The clip, font size and colour set below are undone by the restore, so one caption does not
    // affect the next shape.
    cairo_save(cr);
    if (clip.size.width > 0.0f && clip.size.height > 0.0f)
    {
        BoxPath(cr, clip);
        cairo_clip(cr);
    }
    cairo_set_font_size(cr, size);
    SetColor(cr, color, alpha);
    // cairo places text by its baseline, so the start is moved down from the box's top by one font
    // size: a top edge at 100 and size 9 give a baseline at 109.
    cairo_move_to(cr, at.origin.x + 1.0, Snapshot::kHeight - at.origin.y - at.size.height + size);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// " [x y width height]" of a picture's texture rectangle.
std::string RectText(const pf::Rect2& r)
{
    char text[96];
    // %g drops trailing zeros, so a whole number such as 64 prints without a fraction.
    std::snprintf(text, sizeof text, " [%g %g %g %g]", static_cast<double>(r.origin.x),
                  static_cast<double>(r.origin.y), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return text;
}

// Declared ahead because Paint sets up the clipping and then calls it.
void PaintShape(cairo_t* cr, const pf::DrawItem& item);

// A node in a list or under a clipping node shows only within its view; one with holes (cut by an
// inverted clipping node above it) only outside them.
void Paint(cairo_t* cr, const pf::DrawItem& item)
{
    if (item.holes.empty() && !item.cut)
    {
        PaintShape(cr, item);
        return;
    }
    cairo_save(cr);
    if (item.cut)
    {
        // Successive clips intersect, so an item with both a view and holes shows only inside the
        // view and outside the holes.
        BoxPath(cr, item.view);
        cairo_clip(cr);
    }
    if (!item.holes.empty())
    {
        // Under the even-odd rule the full-picture rectangle covers a point once and a hole covers
        // it again; two is even, so the hole drops out of the clip.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, Snapshot::kWidth, Snapshot::kHeight);
        for (const pf::Rect2& hole : item.holes)
            BoxPath(cr, hole);
        cairo_clip(cr);
        // Put back before painting, since the shape itself is filled by the winding rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    PaintShape(cr, item);
    cairo_restore(cr);
}

// The part of a box its view lets show.
pf::Rect2 Shown(const pf::DrawItem& item)
{
    if (!item.cut)
        return item.box;
    const float x0 = std::max(item.box.origin.x, item.view.origin.x);
    const float y0 = std::max(item.box.origin.y, item.view.origin.y);
    const float x1 =
        std::min(item.box.origin.x + item.box.size.width, item.view.origin.x + item.view.size.width);
    const float y1 =
        std::min(item.box.origin.y + item.box.size.height, item.view.origin.y + item.view.size.height);
    // A box outside its view gets a size of 0 rather than a negative one. A box from x 10 to 110
    // in a view from 50 to 80 gives x 50 and width 30; in a view from 200 it gives width 0.
    return pf::Rect2(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void PaintShape(cairo_t* cr, const pf::DrawItem& item)
{
    const double alpha = item.opacity / 255.0;
    switch (item.kind)
    {
    case pf::DrawKind::ColorFill:
        BoxPath(cr, item.box);
        SetColor(cr, item.color, alpha);
        cairo_fill(cr);
        break;
    case pf::DrawKind::Image:
    {
        BoxPath(cr, item.box);
        SetColor(cr, item.color, alpha * kPictureFill);
        // The path is kept for the outline that follows. At opacity 255 the fill gets alpha 0.45
        // and the outline 1.
        cairo_fill_preserve(cr);
        SetColor(cr, item.color, alpha);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        // The caption starts at the corner of what is really seen, so a picture half off the
        // screen or scrolled out of its list stays readable.
        const pf::Rect2 visible = OnScreen(Shown(item));
        if (visible.size.width > 0.0f)
            Caption(cr, visible, visible, item.texture + RectText(item.textureRect), pf::Rgb8(255, 255, 255),
                    alpha, kCaptionSize);
        break;
    }
    case pf::DrawKind::Label:
        // The start comes from the whole box and the cut from item.clip, unlike a picture's
        // caption. A font size of 0 or less falls back to the caption size.
        Caption(cr, item.box, item.clip, item.text, item.color, alpha,
                item.fontSize > 0.0f ? item.fontSize : kCaptionSize);
        break;
    case pf::DrawKind::Node:
        BoxPath(cr, item.box);
        cairo_set_source_rgba(cr, 0.6, 0.6, 0.6, 0.3 * alpha);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        break;
    }
}

} // namespace

bool Snapshot::Available()
{
    return true;
}

namespace
{
// The font library's own tables go at exit, once cairo has let go of its fonts.
void ReleaseFonts()
{
    // cairo's reset expects that no cairo objects are alive; Write destroys its context and
    // surface before it returns, so that holds at exit.
    cairo_debug_reset_static_data();
    FcFini();
}
// The file's name without its folder and extension, as the caption of a model.
std::string ModelCaption(const std::string& file)
{
    // The folder goes first, so a dot in a folder name is not taken for the extension:
    // "a.b/pad.obj" gives "pad".
    const std::size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void PaintWorld(cairo_t* cr, const pf::DrawLog::Frame& frame)
{
    const std::uint16_t flag = frame.worldCameraFlag;
    for (const pf::ModelDrawItem& model : frame.models)
    {
        pf::Rect2 box;
        // Models the world camera does not see are skipped, as are boxes ProjectBox refuses:
        // empty, outside the view or with a corner not in front of the camera.
        if ((model.cameraMask & flag) == 0 ||
            !Snapshot::ProjectBox(frame.worldViewProjection, model.worldBox, box))
            continue;
        BoxPath(cr, box);
        cairo_set_source_rgba(cr, 0.45, 0.75, 0.95, 0.18);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.45, 0.75, 0.95, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        const pf::Rect2 visible = OnScreen(box);
        if (visible.size.width > 0.0f)
            Caption(cr, visible, visible, ModelCaption(model.file), pf::Rgb8(210, 235, 255), 1.0,
                    kCaptionSize);
    }
    for (const pf::DrawItem& item : frame.items)
    {
        pf::Float2 at;
        if (item.kind != pf::DrawKind::Label || item.text.empty() || (item.cameraMask & flag) == 0 ||
            (item.cameraMask & kScreenCamera) != 0 || item.opacity == 0 ||
            !Snapshot::ProjectPoint(frame.worldViewProjection, item.origin, at))
            continue;
        cairo_text_extents_t extents;
        // The size is set before measuring because the extents depend on it, and it must match the
        // size passed to Caption or the text would be off centre.
        cairo_set_font_size(cr, kCaptionSize + 2.0);
        cairo_text_extents(cr, item.text.c_str(), &extents);
        // Centres the text on the projected point. The box is 13 high and the text size 11, so the
        // baseline lands 2 above the point.
        const pf::Rect2 where(at.x - static_cast<float>(extents.width) * 0.5f, at.y,
                              static_cast<float>(extents.width) + 2.0f,
                              static_cast<float>(kCaptionSize + 4.0));
        Caption(cr, where, pf::Rect2(), item.text, item.color, item.opacity / 255.0, kCaptionSize + 2.0);
    }
    // Pictures standing in the world (a jump pad's effect): a marker at their centre with their file and
    // rectangle, as the screen's pictures are captioned.
    for (const pf::DrawItem& item : frame.items)
    {
        pf::Float2 at;
        if (item.kind != pf::DrawKind::Image || (item.cameraMask & flag) == 0 ||
            (item.cameraMask & kScreenCamera) != 0 || item.opacity == 0 ||
            !Snapshot::ProjectPoint(frame.worldViewProjection, item.origin, at))
            continue;
        const double alpha = item.opacity / 255.0;
        const pf::Rect2 mark(at.x - kWorldPictureMark, at.y - kWorldPictureMark, 2 * kWorldPictureMark,
                             2 * kWorldPictureMark);
        BoxPath(cr, mark);
        SetColor(cr, item.color, alpha);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        // The caption box hangs right below the marker: its top is the marker's bottom edge.
        const pf::Rect2 where(mark.origin.x, mark.origin.y - kCaptionSize - 4.0f, 240.0f,
                              kCaptionSize + 4.0f);
        Caption(cr, where, pf::Rect2(), item.texture + RectText(item.textureRect), pf::Rgb8(255, 255, 255),
                alpha, kCaptionSize);
    }
}

} // namespace

bool Snapshot::Write(const pf::DrawLog::Frame& frame, const std::string& file, std::string& error)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    // A static initialiser runs once, so the release is registered a single time however many
    // pictures are written.
    static const bool s_releaseAtExit = std::atexit(ReleaseFonts) == 0;
    (void)s_releaseAtExit;
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Without a world camera there is no matrix to project with, so only the screen items are
    // drawn.
    if (frame.hasWorldCamera)
        PaintWorld(cr, frame);
    for (const pf::DrawItem& item : frame.items)
        if ((item.cameraMask & kScreenCamera) != 0 && item.box.size.width > 0.0f &&
            item.box.size.height > 0.0f)
            Paint(cr, item);
    cairo_destroy(cr);
    // This status also covers a surface that could not be created: cairo ignores drawing on it,
    // and the write returns its error.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    // Freed before the status is looked at, so both outcomes release the surface.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = "picture '" + file + "' cannot be written: " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

#else

bool Snapshot::Available()
{
    return false;
}

bool Snapshot::Write(const pf::DrawLog::Frame&, const std::string& file, std::string& error)
{
    // Fails without touching the file, and names it as the cairo build's message does.
    error = "picture '" + file + "' not written: this host was built without pictures";
    return false;
}

#endif

// Lets a bad path be reported before anything is drawn. An empty reason means writable, and error
// is then left as it was.
bool Snapshot::CheckWritable(const std::string& file, std::string& error)
{
    const std::string reason = WhyNotWritable(file);
    if (reason.empty())
        return true;
    error = "picture '" + file + "' cannot be written: " + reason;
    return false;
}

bool Snapshot::ProjectPoint(const pf::Matrix4& viewProjection, const pf::Float3& point, pf::Float2& out)
{
    const pf::Float4 clip = viewProjection.transform(pf::Float4{point, 1.0f});
    // At w of 0 or less the point is not in front of the camera; dividing would fail or mirror it
    // to the wrong side. out is left untouched.
    if (clip.w <= 0.0f)
        return false;
    // Maps -1 to 1 onto the design size, y still up. x 2 with w 4 is 0.5, which lands at 0.75 of
    // kWidth. The result is not clamped, so it can lie off the screen.
    out = pf::Float2((clip.x / clip.w + 1.0f) * 0.5f * kWidth, (clip.y / clip.w + 1.0f) * 0.5f * kHeight);
    return true;
}

bool Snapshot::ProjectBox(const pf::Matrix4& viewProjection, const pf::Box3& box, pf::Rect2& out)
{
    if (box.isEmpty() || !pf::Frustum6::FromViewProjection(viewProjection).intersectsBox(box))
        return false;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // The bits of i choose the corner: 5 is binary 101 and takes max x, min y and max z.
    for (int i = 0; i < 8; ++i)
    {
        const pf::Float3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                (i & 4) ? box.max.z : box.min.z};
        pf::Float2 p;
        // One corner not in front of the camera rejects the whole box, since its projection would
        // give no usable bounds.
        if (!ProjectPoint(viewProjection, corner, p))
            return false;
        // The first corner seeds the bounds; starting from 0 would stretch the rectangle to the
        // design origin.
        if (i == 0)
        {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    out = pf::Rect2(x0, y0, x1 - x0, y1 - y0);
    return true;
}

} // namespace headless
