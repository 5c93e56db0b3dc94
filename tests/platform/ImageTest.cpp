// The header-only picture decoder: PNG and JPEG sizes from their headers, the bytes kept, and a
// reason for everything else.
#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Lays out 33 bytes: an 8-byte signature, the chunk length 13, four type letters, width at offset
// 16, height at offset 20, then nine closing bytes. The size is therefore complete only from 24
// bytes on, which is why the case cut to 23 fails. The chunk name must have at least four
// characters, since four are read without looking for its end.
Bytes Png(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR")
{
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(chunk[i]));
    // PNG stores numbers high byte first: 70000 is 0x00011170 and goes out as 00 01 11 70.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    // The CRC is the same for every size and chunk name, so the good cases pass only as long as
    // the decoder does not verify it.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF}); // depth, colour type ..., CRC
    return b;
}

// SOI, an APP0 segment, optional fill bytes, then a frame header of the marker given.
Bytes Jpeg(std::uint16_t width, std::uint16_t height, std::uint8_t frame = 0xC0, bool fill = false)
{
    // A segment length counts its own two bytes: 6 is those two plus the four letters.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F'};
    if (fill)
        b.insert(b.end(), {0xFF, 0xFF});
    // Height comes before width here, the reverse of PNG. The length 11 covers itself, the
    // precision, both sizes, the component count and one three-byte component.
    b.insert(b.end(), {0xFF, frame, 0, 11, 8, static_cast<std::uint8_t>(height >> 8),
                       static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                       static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
    // The start of scan ends the search for a frame: with 0xC4 as the marker, the decoder passes
    // over that segment, arrives here and reports a missing frame header.
    b.insert(b.end(), {0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
    return b;
}

// Takes a copy, so the caller's bytes stay whole. A keep above the size would pad with zeros
// instead of cutting.
Bytes Cut(Bytes b, std::size_t keep)
{
    b.resize(keep);
    return b;
}

struct Case
{
    const char* name;
    Bytes bytes;
    pf::Image::Format format;
    int width;
    int height;
    const char* error;
};

TEST(ImageTest, HeadersGiveTheSizeOrAReason)
{
    using F = pf::Image::Format;
    // Cutting the JPEG to 14 bytes leaves the frame's length of 11 with only its own two bytes
    // present. The short frame header differs: its length of 5 fits the data, but ends before the
    // width.
    const Case cases[] = {
        {"png", Png(32, 48), F::Png, 32, 48, ""},
        {"wide png", Png(70000, 1), F::Png, 70000, 1, ""},
        {"baseline jpeg", Jpeg(640, 480), F::Jpeg, 640, 480, ""},
        {"progressive jpeg after fill bytes", Jpeg(17, 300, 0xC2, true), F::Jpeg, 17, 300, ""},
        {"empty", Bytes{}, F::Unknown, 0, 0, "no image data"},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, F::Unknown, 0, 0, "not a PNG or JPEG image"},
        {"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, F::Unknown, 0, 0, "not a PNG or JPEG image"},
        {"png cut in its size", Cut(Png(32, 32), 23), F::Unknown, 0, 0, "PNG data cut short before its size"},
        {"png chunk other than IHDR", Png(32, 32, "IDAT"), F::Unknown, 0, 0,
         "PNG data without its IHDR header first"},
        {"png of zero width", Png(0, 32), F::Unknown, 0, 0, "image without a width or height"},
        {"png size past 2^31 - 1", Png(0x80000000u, 1), F::Unknown, 0, 0, "PNG size out of range"},
        {"jpeg of zero height", Jpeg(640, 0), F::Unknown, 0, 0, "image without a width or height"},
        {"jpeg huffman table is no frame", Jpeg(8, 8, 0xC4), F::Unknown, 0, 0,
         "JPEG data without a frame header"},
        {"jpeg cut in a segment", Cut(Jpeg(8, 8), 14), F::Unknown, 0, 0, "JPEG segment with a bad length"},
        {"jpeg cut after its start", Bytes{0xFF, 0xD8}, F::Unknown, 0, 0,
         "JPEG data without a marker where one belongs"},
        {"jpeg with a byte where a marker belongs", Bytes{0xFF, 0xD8, 0x00, 0xC0}, F::Unknown, 0, 0,
         "JPEG data without a marker where one belongs"},
        {"jpeg ending in fill bytes", Bytes{0xFF, 0xD8, 0xFF, 0xFF}, F::Unknown, 0, 0,
         "JPEG data cut short before its frame header"},
        {"jpeg segment length below 2", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 1}, F::Unknown, 0, 0,
         "JPEG segment with a bad length"},
        {"jpeg frame header too short", Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 5, 8, 0, 1}, F::Unknown, 0, 0,
         "JPEG frame header cut short"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pf::Image image;
        const bool ok = image.initWithImageData(c.bytes.data(), c.bytes.size());
        // Format Unknown doubles as the mark of an expected failure, so a case needs no separate
        // flag.
        EXPECT_EQ(ok, c.format != F::Unknown);
        EXPECT_EQ(image.getFileType(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getError(), c.error);
        // On success the encoded input is kept byte for byte, headers included, not decoded
        // pixels.
        EXPECT_EQ(image.getData(), ok ? c.bytes : Bytes{});
    }
}

TEST(ImageTest, AFailureForgetsTheEarlierPictureAndASuccessItsReason)
{
    pf::Image image;
    const Bytes png = Png(4, 5);
    // Must succeed first: on an image that never held a picture, the zero width and empty data
    // below would prove nothing.
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    const Bytes text = {'n', 'o'};
    EXPECT_FALSE(image.initWithImageData(text.data(), text.size()));
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_TRUE(image.getData().empty());
    // A null pointer counts as no data even with a length of 10, and the new reason replaces the
    // one left by the text.
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    EXPECT_EQ(image.getError(), "no image data");
    const Bytes jpeg = Jpeg(3, 2);
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_TRUE(image.getError().empty());
    EXPECT_EQ(image.getWidth(), 3);
}

} // namespace
