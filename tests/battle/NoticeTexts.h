// The texts of the notices a scene's notice window (tag 23) shows, oldest first; none without the window.
#pragma once

#include "UI/Foundation/NotifyUI.h"

#include "pf/Visual2D.h"

#include <string>
#include <vector>

namespace battletest
{

inline NotifyUI* NoticeWindow(const pf::SceneNode& scene)
{
    return dynamic_cast<NotifyUI*>(scene.getChildByTag(NotifyUI::kRegistTag));
}

inline std::vector<std::string> NoticeTexts(const pf::SceneNode& scene)
{
    std::vector<std::string> texts;
    if (NotifyUI* notices = NoticeWindow(scene))
        for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
            for (pf::SceneNode* child : box->getChildren())
                if (auto* label = dynamic_cast<pf::Label*>(child))
                    texts.push_back(label->getString());
    return texts;
}

} // namespace battletest
