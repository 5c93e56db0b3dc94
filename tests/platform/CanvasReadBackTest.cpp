// Reading a render target back as pixels, and the device picture chooser with its test answers.
#include "pf/Extras.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{

// Four texels of a 2 x 2 picture, rows top first: red, green / blue, white.
std::vector<std::uint8_t> Quad()
{
    // Each texel is four bytes, red, green, blue, alpha, so a row takes 8 bytes and the picture
    // 16.
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
}

// Works for four bytes per pixel and rows without padding, so it suits RGBA8888 only; x and row
// must lie inside the image. In a canvas 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
std::array<std::uint8_t, 4> At(const pf::OffscreenCanvas::ReadBack& image, int x, int row)
{
    const std::size_t i = (static_cast<std::size_t>(row) * image.width + x) * 4;
    return {image.data[i], image.data[i + 1], image.data[i + 2], image.data[i + 3]};
}

TEST(CanvasReadBackTest, DrawnImagesAreSampledTopRowFirstAndTheRestIsTransparent)
{
    pf::test::Rig rig;
    // The vector from Quad() is gone after this statement, so what is drawn later cannot be read
    // from it. The 16 is its length in bytes.
    pf::Ref<pf::Texture> texture(pf::Texture::createWithData(Quad().data(), 16, 2, 2));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelFormat(), pf::PixelFormat::RGBA8888);
    pf::ImageNode* image = pf::ImageNode::createWithTexture(texture.get());
    // Stretched over the left half of a 4 x 4 canvas.
    image->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    // Twice the picture's height and just its width, so each texel covers one column and two rows:
    // rows 0 and 1 show red and green, rows 2 and 3 blue and white.
    image->setContentSize(pf::Extent2(2.0f, 4.0f));
    image->setPosition(0.0f, 0.0f);

    pf::OffscreenCanvas* canvas = pf::OffscreenCanvas::create(4, 4);
    canvas->begin();
    canvas->drawNode(image);
    canvas->end();
    const pf::OffscreenCanvas::ReadBack back = canvas->readBack();
    ASSERT_EQ(back.data.size(), 4u * 4u * 4u);
    using T = std::array<std::uint8_t, 4>;
    EXPECT_EQ(At(back, 0, 0), (T{255, 0, 0, 255})) << "the picture's top row comes first";
    EXPECT_EQ(At(back, 1, 1), (T{0, 255, 0, 255}));
    EXPECT_EQ(At(back, 0, 3), (T{0, 0, 255, 255}));
    EXPECT_EQ(At(back, 1, 2), (T{255, 255, 255, 255}));
    EXPECT_EQ(At(back, 3, 0), (T{0, 0, 0, 0})) << "nothing drawn there";

    // A picture without pixels leaves the canvas as cleared.
    pf::ImageNode* plain =
        pf::ImageNode::createWithTexture(pf::Create<pf::Texture>("plain", pf::Extent2(4, 4)));
    // Opaque blue tells a canvas left as cleared apart from the transparent one of the first pass.
    canvas->beginWithClear(pf::RgbaF(0.0f, 0.0f, 1.0f, 1.0f));
    canvas->drawNode(plain);
    canvas->end();
    EXPECT_EQ(At(canvas->readBack(), 2, 2), (T{0, 0, 255, 255}));
}

TEST(CanvasReadBackTest, ReadBackKeepsTheCanvasFormat)
{
    pf::test::Rig rig;
    pf::Ref<pf::Texture> texture(pf::Texture::createWithData(Quad().data(), 16, 2, 2));
    pf::ImageNode* image = pf::ImageNode::createWithTexture(texture.get());
    // Centred on (4, 4) at this size, the picture fills the whole canvas, and the top-left pixel
    // falls in the red texel.
    image->setContentSize(pf::Extent2(8.0f, 8.0f));
    image->setPosition(4.0f, 4.0f);
    const struct
    {
        pf::PixelFormat format;
        // 64 pixels at 4, 2 and 1 bytes each.
        std::size_t bytes;
        // Red in RGB565 is 0xF800, stored low byte first as 00 F8. A8 keeps the alpha alone, which
        // is 255.
        std::vector<std::uint8_t> first; // the top-left pixel, red
    } rows[] = {{pf::PixelFormat::RGBA8888, 256, {255, 0, 0, 255}},
                {pf::PixelFormat::RGB565, 128, {0x00, 0xF8}},
                {pf::PixelFormat::A8, 64, {255}}};
    for (const auto& row : rows)
    {
        pf::OffscreenCanvas* canvas = pf::OffscreenCanvas::create(8, 8, row.format);
        canvas->begin();
        canvas->drawNode(image);
        canvas->end();
        const pf::OffscreenCanvas::ReadBack back = canvas->readBack();
        EXPECT_EQ(back.format, row.format);
        ASSERT_EQ(back.data.size(), row.bytes);
        // Only the first pixel is compared; the size check above must stop the test first, or this
        // range could run past the data.
        EXPECT_EQ(std::vector<std::uint8_t>(back.data.begin(), back.data.begin() + row.first.size()),
                  row.first);
    }
}

// Takes the facts out of the texture during the call, so no pointer is kept after it. A null
// texture means that no picture was chosen and gives a width of 0, while the starting -1 means
// that no answer has come at all.
class Receiver : public pf::ImagePickerDelegate
{
public:
    void didFinishPickingWithResult(pf::Texture* texture) override
    {
        ++calls;
        picked = texture ? texture->getPixelsWide() : 0;
        format = texture ? texture->getPixelFormat() : pf::PixelFormat::A8;
        pixels = texture && texture->hasPixels();
    }
    int calls = 0;
    int picked = -1;
    bool pixels = false;
    pf::PixelFormat format = pf::PixelFormat::A8;
};

TEST(CanvasReadBackTest, PickerAnswersTheDelegateOnceWithAPictureOrNone)
{
    pf::test::Rig rig;
    pf::ImagePicker& picker = pf::ImagePicker::Get();
    Receiver receiver;
    EXPECT_FALSE(picker.answerNone()) << "nothing open";
    picker.open(&receiver);
    EXPECT_TRUE(picker.isOpen());
    // A 2 x 2 picture needs 16 bytes, and 15 are given. The refusal neither calls the delegate nor
    // closes the picker, so the next answer can still succeed.
    EXPECT_FALSE(picker.answer(std::vector<std::uint8_t>(15), 2, 2)) << "too few pixels for the size";
    EXPECT_EQ(receiver.calls, 0);
    // The same RGBA bytes go in as before, but the delegate must get a texture in the format asked
    // for here.
    ASSERT_TRUE(picker.answer(Quad(), 2, 2, pf::PixelFormat::RGB565));
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.picked, 2);
    EXPECT_TRUE(receiver.pixels);
    EXPECT_EQ(receiver.format, pf::PixelFormat::RGB565);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_FALSE(picker.answer(Quad(), 2, 2)) << "answered already";

    picker.open(&receiver);
    EXPECT_TRUE(picker.answerNone());
    EXPECT_EQ(receiver.picked, 0);
    // Counts openings, not answers: the refused and late answers above leave it at 2.
    EXPECT_EQ(picker.getOpenCount(), 2);

    // A delegate that goes away is not answered.
    picker.open(&receiver);
    // Forgetting the delegate ends the wait as well, so there is nothing left to answer and the
    // call count stays at 2.
    picker.forget(&receiver);
    EXPECT_FALSE(picker.answerNone());
    EXPECT_EQ(receiver.calls, 2);
    rig.Advance();
}

} // namespace
