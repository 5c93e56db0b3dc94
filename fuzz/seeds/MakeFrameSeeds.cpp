// Writes the seed inputs of FrameReceiveFuzz into a folder: plain and encrypted frames, frames split
// into small chunks, a stream that wraps the receive ring, frames too large or of
// size zero, keep-alive time and a peer that closes. Usage: MakeFrameSeeds <folder>
#include "FuzzNetSupport.h"
#include "Network/EncryptionMsg.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Byte 0 and 1 of an input: the chunk size and the serving flags (see FrameReceiveFuzz).
constexpr std::uint8_t kWholeChunks = 0xFF; // 16,321 bytes a read
constexpr std::uint8_t kSmallChunks = 0x01; // 65 bytes a read
constexpr std::uint8_t kServeOnce = 0x00;
constexpr std::uint8_t kServeTwice = 0x01;
constexpr std::uint8_t kNearRingEnd = 0xE0;
constexpr std::uint8_t kLongFrames = 0x10;
constexpr std::uint8_t kPeerCloses = 0x08;

class Sender
{
public:
    explicit Sender(bool encrypt)
    {
        KeyFrameCodec(m_codec);
        m_codec.SetAlwaysEncode(encrypt);
    }

    // One frame with an opcode and a body of the given length, as the server would send it.
    void Frame(Bytes& stream, std::uint8_t opcode, int bodyLength)
    {
        Bytes frame(static_cast<std::size_t>(bodyLength) + 8 + 32);
        std::uint8_t* body = m_codec.SetHeader(frame.data(), bodyLength);
        for (int i = 0; i < bodyLength; ++i)
            body[i] = i == 0 ? opcode : static_cast<std::uint8_t>(i * 7);
        m_codec.Encryption(frame.data(), m_codec.GetAES());
        const int wire = EncryptionMsg::GetLength(frame.data()) + EncryptionMsg::GetPadding(frame.data());
        stream.insert(stream.end(), frame.begin(), frame.begin() + wire);
    }

private:
    CEncodeMan m_codec;
};

Bytes Input(std::uint8_t chunk, std::uint8_t flags, const Bytes& stream)
{
    Bytes input{chunk, flags};
    input.insert(input.end(), stream.begin(), stream.end());
    return input;
}

Bytes Frames(bool encrypt, std::initializer_list<int> bodyLengths)
{
    Sender sender(encrypt);
    Bytes stream;
    std::uint8_t opcode = 1;
    for (const int length : bodyLengths)
        sender.Frame(stream, opcode++, length);
    return stream;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    const Bytes plain = Frames(false, {1, 5, 40, 300});
    const Bytes encrypted = Frames(true, {1, 15, 16, 17, 200});
    Bytes mixed = Frames(false, {3, 9});
    const Bytes more = Frames(true, {64});
    mixed.insert(mixed.end(), more.begin(), more.end());
    // After the target's filler frames the ring's start is 4 bytes before its end: these frames
    // straddle it, the first header included.
    const Bytes wrapping = Frames(true, {100, 3000});
    Bytes oversize = Frames(false, {4});
    const Bytes tooLong = {0xFF, 0xFF, 0x03, 0x02, 0, 0, 0, 0, 0x01}; // beyond any receive buffer
    oversize.insert(oversize.end(), tooLong.begin(), tooLong.end());
    const Bytes zeroSize = {0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0x01, 0x02};
    const Bytes shortFrame = {0x05, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0x01};

    const struct
    {
        const char* name;
        Bytes input;
    } seeds[] = {
        {"plain", Input(kWholeChunks, kServeOnce, plain)},
        {"encrypted", Input(kWholeChunks, kServeOnce, encrypted)},
        {"split-plain", Input(kSmallChunks, kServeOnce, plain)},
        {"split-encrypted", Input(0x01, kServeOnce, encrypted)},
        {"mixed", Input(0x02, kServeOnce, mixed)},
        {"ring-wrap", Input(kWholeChunks, kNearRingEnd, wrapping)},
        {"ring-wrap-split", Input(0x02, kNearRingEnd | kServeTwice, wrapping)},
        {"oversize", Input(kWholeChunks, kServeOnce, oversize)},
        {"zero-size", Input(kWholeChunks, kServeOnce, zeroSize)},
        {"short-frame", Input(kWholeChunks, kServeOnce, shortFrame)},
        {"keep-alive", Input(kWholeChunks, kLongFrames, plain)},
        {"peer-closes", Input(0x03, kPeerCloses, encrypted)},
    };
    for (const auto& seed : seeds)
    {
        const std::string path = (dir / seed.name).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(seed.input.data(), 1, seed.input.size(), f) != seed.input.size())
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            if (f != nullptr)
                std::fclose(f);
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
