/*
 * Reads format and pixel size from PNG or JPEG bytes without decoding any pixels, and keeps a copy
 * of the encoded data. initWithImageData chooses the format by the leading bytes, walks just far
 * enough to find the size, and stores its results only once everything has passed. Rejections go
 * through Fail, which also wipes what an earlier successful call had stored.
 */
#include "pf/Visual2D.h"

#include <cstring>

namespace pf
{
namespace
{
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Signature, then the first chunk: length (4), type "IHDR" (4), width (4), height (4).
constexpr std::size_t kPngHeaderBytes = 8 + 4 + 4 + 4 + 4;

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would
    // overflow when shifted by 24.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint16_t BigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// The frame headers (start of frame) of every JPEG coding; C4, C8 and CC are other segments.
bool IsStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length.
bool IsStandalone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}
} // namespace

// Returns false in every case, so a caller can reject and leave in one statement.
bool Image::Fail(const char* why)
{
    m_format = Format::Unknown;
    m_width = 0;
    m_height = 0;
    m_data.clear();
    m_error = why;
    return false;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length)
{
    if (data == nullptr || length == 0)
        return Fail("no image data");

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Format format = Format::Unknown;
    if (length >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
    {
        if (length < kPngHeaderBytes)
            return Fail("PNG data cut short before its size");
        if (std::memcmp(data + 12, "IHDR", 4) != 0)
            return Fail("PNG data without its IHDR header first");
        // Signature (8), chunk length (4) and type (4) put the width at offset 16 and the height
        // at 20.
        width = BigEndian32(data + 16);
        height = BigEndian32(data + 20);
        // PNG sizes are at most 2^31 - 1.
        if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
            return Fail("PNG size out of range");
        format = Format::Png;
    }
    else if (length >= 2 && data[0] == 0xFF && data[1] == 0xD8)
    {
        std::size_t at = 2;
        bool found = false;
        while (!found)
        {
            // At the top of each turn, at must stand on the 0xFF that opens the next marker.
            if (at >= length || data[at] != 0xFF)
                return Fail("JPEG data without a marker where one belongs");
            while (at < length && data[at] == 0xFF) // fill bytes
                ++at;
            if (at >= length)
                return Fail("JPEG data cut short before its frame header");
            const std::uint8_t marker = data[at++];
            if (IsStandalone(marker))
                continue;
            // End of image, start of scan or a second start of image: the size should have come
            // before any of these.
            if (marker == 0xD9 || marker == 0xDA || marker == 0xD8)
                return Fail("JPEG data without a frame header");
            // Here at is never beyond length, so the unsigned subtraction cannot wrap around.
            if (length - at < 2)
                return Fail("JPEG data cut short before its frame header");
            const std::uint16_t segment = BigEndian16(data + at);
            if (segment < 2 || length - at < segment)
                return Fail("JPEG segment with a bad length");
            if (IsStartOfFrame(marker))
            {
                // Length (2), sample precision (1), height (2), width (2).
                if (segment < 7)
                    return Fail("JPEG frame header cut short");
                // With the bytes 00 11 08 04 38 07 80 from at on, the height is 0x0438 = 1080 and
                // the width 0x0780 = 1920.
                height = BigEndian16(data + at + 3);
                width = BigEndian16(data + at + 5);
                found = true;
            }
            // The segment length counts its own two bytes but not the marker, so this lands right
            // behind the segment.
            at += segment;
        }
        format = Format::Jpeg;
    }
    else
    {
        return Fail("not a PNG or JPEG image");
    }

    if (width == 0 || height == 0)
        return Fail("image without a width or height");
    m_format = format;
    // Both casts fit: PNG sizes were limited above and JPEG sizes have 16 bits.
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_data.assign(data, data + length);
    m_error.clear();
    return true;
}

} // namespace pf
