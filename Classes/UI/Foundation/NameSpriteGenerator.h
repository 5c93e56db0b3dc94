// Pictures of the nickname plate's decorations: the background behind the name and the ornaments at
// its two ends, cut from the decoration sheet. A packet-handling manager that accepts no message.
#pragma once

#include "Network/CommonMgr.h"
#include "pf/Math.h"

#include <cstdint>
#include <vector>

namespace pf
{
class ImageNode;
class Texture;
} // namespace pf

class NameSpriteGenerator : public CommonMgr
{
public:
    enum eImageType
    {
        IMAGE_BACKGROUND = 0,
        IMAGE_FRONT = 1, // left ornament
        IMAGE_BACK = 2,  // right ornament
    };

    static constexpr const char* kSheet = "basic1_a4.pvr.ccz";
    static constexpr int kBackgroundImages = 15;
    static constexpr int kOrnamentImages = 31;

    // Created on first use; never null.
    static NameSpriteGenerator* getInstance();
    ~NameSpriteGenerator() override;

    // Loads the sheet, collects the decoration records and prepares the images; true.
    bool init();
    void release();

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    // A new image of the sheet with the cell's rectangle.
    pf::ImageNode* getNickNameResourceSprite(int cell, eImageType kind) const;
    // Cell 0 of a kind and the cells after it, left to right, then down; empty for another kind.
    static pf::Rect2 getResourceSpriteRect(int cell, eImageType kind);
    // A new image sharing a prepared picture; none for decorations below 2, unknown decorations,
    // cells outside the prepared images, and other kinds.
    pf::ImageNode* getNameProduct(int decoration, eImageType kind) const;
    // Hangs the two ornaments on the ends of a name plate (none below decoration 2).
    void setFrontEndIconSprite(pf::ImageNode* plate, int decoration) const;

    std::size_t GetDecorationCount() const { return m_vecDecorations.size(); }

private:
    NameSpriteGenerator() = default;

    struct Decoration
    {
        int iNumber;
        std::uint8_t byBackground; // cells counted from 1
        std::uint8_t byFront;
        std::uint8_t byBack;
    };

    const Decoration* FindDecoration(int decoration) const;

    pf::Texture* m_pSheet = nullptr;
    std::vector<Decoration> m_vecDecorations; // ascending numbers
    std::vector<pf::ImageNode*> m_vecBackgrounds;
    std::vector<pf::ImageNode*> m_vecOrnaments;
    static NameSpriteGenerator* s_inst;
};
