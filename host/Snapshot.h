// Pictures of the running screen for people to look at: drawn with Cairo from the frame's draw
// records, in the 960 x 540 design space with y up, as the input script uses it.
#pragma once

#include "pf/Draw.h"

#include <string>

namespace headless
{

class Snapshot
{
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    // False when the host was built without pictures (SARNTORMO_HOST_PICTURES off).
    static bool Available();

    // Each drawn 2D node (seen by the screen camera) as its box: a colour layer filled, a picture
    // tinted by its colour and opacity and labelled with its picture's name and rectangle, a label
    // with its text in its font size, any other node outlined; what a list or a clipping node holds
    // shows only within its view. False with a message on failure.
    // Beneath them, the 3D world through the frame's world camera: each model it sees as the screen
    // box of its projected world box, captioned with its file; each label of a name plate (a label
    // the world camera sees) as its text where its origin projects.
    static bool Write(const pf::DrawLog::Frame& frame, const std::string& file, std::string& error);

    // Before the run: false with the path and the reason when the picture could not be written there
    // (a missing or read-only folder, a folder of that name). Leaves no file behind.
    static bool CheckWritable(const std::string& file, std::string& error);

    // The design-space rectangle (y up) a world box covers through a view-projection; false when the
    // box lies outside the view or reaches behind the eye.
    static bool ProjectBox(const pf::Matrix4& viewProjection, const pf::Box3& box, pf::Rect2& out);
    // The design-space point of a world point; false behind the eye.
    static bool ProjectPoint(const pf::Matrix4& viewProjection, const pf::Float3& point, pf::Float2& out);
};

} // namespace headless
