// The game's 3D animation action: a clip player whose copies keep the clip and its range.
#pragma once

#include "pf/Model3D.h"

class Animate3DExtends : public pf::ClipPlayer
{
public:
    // A new automatically released action that plays the whole clip once; none without a clip.
    static Animate3DExtends* create(pf::Clip3D* clip);

    Animate3DExtends* clone() const override;
};
