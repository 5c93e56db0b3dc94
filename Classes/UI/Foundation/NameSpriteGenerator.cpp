/*
 * Cuts nickname decorations out of one sheet and hands out images of them. init loads the sheet,
 * copies the decoration records and prepares one image per cell; getNameProduct then goes from
 * decoration number to record, from record to prepared image, and returns a new image with the
 * same texture and rectangle. Before init the lists are empty and every product is null. Sheet
 * cells count from 0, but records count from 1 and use 0 for no picture.
 */
#include "UI/Foundation/NameSpriteGenerator.h"

#include "Reference/ReferenceManager.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace
{

// A block of equal cells on the sheet: the rectangle of cell 0 and the cells in a row.
struct CellGrid
{
    pf::Rect2 first;
    int perRow;
};

constexpr CellGrid kBackgroundGrid{pf::Rect2(0.0f, 680.0f, 40.0f, 40.0f), 25};
// The 31 ornaments take two rows: cells 0 to 19 at y 720, cells 20 to 30 at y 780.
constexpr CellGrid kOrnamentGrid{pf::Rect2(0.0f, 720.0f, 50.0f, 60.0f), 20};

// Draws a 50 by 60 ornament cell at 30 by 36.
constexpr float kOrnamentScale = 0.6f;

// A prepared image for a cell counted from 1; none for cell 0 and cells past the prepared ones.
pf::ImageNode* Prepared(const std::vector<pf::ImageNode*>& images, std::uint8_t cell)
{
    if (cell == 0 || cell > images.size())
        return nullptr;
    return images[cell - 1];
}

} // namespace

NameSpriteGenerator* NameSpriteGenerator::s_inst = nullptr;

// Only creates the object; init is a separate call that has to come before any product is asked
// for.
NameSpriteGenerator* NameSpriteGenerator::getInstance()
{
    if (!s_inst)
        s_inst = new NameSpriteGenerator();
    return s_inst;
}

NameSpriteGenerator::~NameSpriteGenerator()
{
    release();
    // Lets getInstance make a new object after a deletion instead of returning the dead one.
    if (s_inst == this)
        s_inst = nullptr;
}

bool NameSpriteGenerator::init()
{
    // A repeated init starts empty; otherwise the lists would hold everything twice and the old
    // sheet's reference would be lost.
    release();
    m_pSheet = pf::TextureStore::Get().addImage(kSheet);
    if (m_pSheet)
        m_pSheet->retain();

    const auto& table = ReferenceManager::Item.NickNames();
    const int count = table.GetDataCount();
    m_vecDecorations.reserve(static_cast<std::size_t>(count));
    // Numbers without a record are skipped, so an index does not give the number; the rising order
    // is what FindDecoration's binary search needs.
    for (int number = 1; number <= count; ++number)
        if (const StNickNameData* rec = table.GetData(number))
            m_vecDecorations.push_back(
                Decoration{number, rec->m_byPlate, rec->m_byFrontIcon, rec->m_byBackIcon});

    auto prepare = [this](std::vector<pf::ImageNode*>& out, int n, eImageType kind)
    {
        out.reserve(static_cast<std::size_t>(n));
        for (int cell = 0; cell < n; ++cell)
        {
            pf::ImageNode* image = getNickNameResourceSprite(cell, kind);
            // The lists hold plain pointers, so each image gets a reference here that release()
            // gives back.
            if (image)
                image->retain();
            // A null is stored too: leaving it out would shift all later cells by one.
            out.push_back(image);
        }
    };
    prepare(m_vecBackgrounds, kBackgroundImages, IMAGE_BACKGROUND);
    // Both ends share one grid, so this list also serves IMAGE_BACK.
    prepare(m_vecOrnaments, kOrnamentImages, IMAGE_FRONT);
    return true;
}

void NameSpriteGenerator::release()
{
    m_vecDecorations.clear();
    for (auto* list : {&m_vecBackgrounds, &m_vecOrnaments})
    {
        for (pf::ImageNode* image : *list)
            if (image)
                image->release();
        list->clear();
    }
    if (m_pSheet)
    {
        m_pSheet->release();
        m_pSheet = nullptr;
    }
}

bool NameSpriteGenerator::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}

pf::Rect2 NameSpriteGenerator::getResourceSpriteRect(int cell, eImageType kind)
{
    const CellGrid* grid = nullptr;
    if (kind == IMAGE_BACKGROUND)
        grid = &kBackgroundGrid;
    else if (kind == IMAGE_FRONT || kind == IMAGE_BACK)
        grid = &kOrnamentGrid;
    if (!grid || cell < 0)
        return pf::Rect2();
    const pf::Rect2& r = grid->first;
    // Ornament cell 23 lies in column 23 % 20 = 3 and row 23 / 20 = 1, giving x = 150 and y = 720
    // + 60 = 780.
    return pf::Rect2(r.origin.x + r.size.width * static_cast<float>(cell % grid->perRow),
                     r.origin.y + r.size.height * static_cast<float>(cell / grid->perRow), r.size.width,
                     r.size.height);
}

pf::ImageNode* NameSpriteGenerator::getNickNameResourceSprite(int cell, eImageType kind) const
{
    return pf::ImageNode::create(kSheet, getResourceSpriteRect(cell, kind));
}

const NameSpriteGenerator::Decoration* NameSpriteGenerator::FindDecoration(int decoration) const
{
    // The search stops at the first number not below the wanted one. With records 2, 3 and 5,
    // asking for 4 stops at 5, and the equality test turns that into null.
    auto it = std::lower_bound(m_vecDecorations.begin(), m_vecDecorations.end(), decoration,
                               [](const Decoration& d, int n) { return d.iNumber < n; });
    return it != m_vecDecorations.end() && it->iNumber == decoration ? &*it : nullptr;
}

pf::ImageNode* NameSpriteGenerator::getNameProduct(int decoration, eImageType kind) const
{
    if (decoration < 2)
        return nullptr;
    const Decoration* d = FindDecoration(decoration);
    if (!d)
        return nullptr;
    const pf::ImageNode* source = nullptr;
    switch (kind)
    {
    case IMAGE_BACKGROUND:
        source = Prepared(m_vecBackgrounds, d->byBackground);
        break;
    case IMAGE_FRONT:
        source = Prepared(m_vecOrnaments, d->byFront);
        break;
    case IMAGE_BACK:
        source = Prepared(m_vecOrnaments, d->byBack);
        break;
    }
    if (!source)
        return nullptr;
    // Each caller gets its own node to attach, while the prepared one stays unattached as the
    // source.
    return pf::ImageNode::createWithTexture(source->getTexture(), source->getTextureRect());
}

void NameSpriteGenerator::setFrontEndIconSprite(pf::ImageNode* plate, int decoration) const
{
    if (!plate || decoration < 2)
        return;
    const pf::Extent2& size = plate->getContentSize();
    if (pf::ImageNode* front = getNameProduct(decoration, IMAGE_FRONT))
    {
        front->setScale(kOrnamentScale);
        front->setPosition(0.0f, size.height * 0.5f);
        plate->addChild(front, 0, 0);
    }
    // Independent of the front ornament: a record may have either one alone. The tags 0 and 1 tell
    // them apart on the plate.
    if (pf::ImageNode* back = getNameProduct(decoration, IMAGE_BACK))
    {
        back->setScale(kOrnamentScale);
        back->setPosition(size.width, size.height * 0.5f);
        plate->addChild(back, 0, 1);
    }
}
