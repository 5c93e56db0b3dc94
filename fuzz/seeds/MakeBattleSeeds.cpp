// Writes the seed inputs of BattleReceiveFuzz (see its header for the input's form) into <out>:
// the messages of the sample match's trace (sarntormo-headless --trace) in order, with the frames
// between them, and one seed per battle opcode: the match's join, then a body of that reader's
// layout. Usage: MakeBattleSeeds <trace file> <out>
#include "Network/SystemOfflinePacket.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Byte 0 of an input: map slot b % 30, mode b % 17, the game connection for b < 64.
constexpr std::uint8_t kSampleBattle = 1; // the sample match: slot 1, team death match
constexpr std::uint8_t kBattleRoyal = 6;  // slot 6, battle royale
constexpr std::uint8_t kTagMessage = 0;   // on the battle's connection
constexpr std::uint8_t kTagTouch = 2;
constexpr std::size_t kMessagesPerSeed = 40;
constexpr std::size_t kMaxTraceSeeds = 24;

bool g_failed = false;

struct Message
{
    long long frame = 0;
    int tag = 0;
    Bytes body;
};

void WriteSeed(const fs::path& dir, const std::string& name, const Bytes& bytes)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
        g_failed = true;
    }
}

void AddMessage(Bytes& seed, const Bytes& body)
{
    seed.push_back(kTagMessage);
    seed.push_back(static_cast<std::uint8_t>(body.size() & 0xFF));
    seed.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    seed.insert(seed.end(), body.begin(), body.end());
}

// Up to 64 frames as records of 1-16 frames.
void AddFrames(Bytes& seed, long long frames)
{
    frames = std::min<long long>(frames, 64);
    while (frames > 0)
    {
        const long long n = std::min<long long>(frames, 16);
        seed.push_back(static_cast<std::uint8_t>(3 + 4 * (n - 1)));
        frames -= n;
    }
}

void AddTouch(Bytes& seed, std::uint8_t fingerAndPhase, std::uint8_t x, std::uint8_t y)
{
    seed.insert(seed.end(), {kTagTouch, fingerAndPhase, x, y});
}

// "frame 241 recv tag 2 len 3 hex 59aa00"
std::vector<Message> ReadTrace(const fs::path& path)
{
    std::vector<Message> out;
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        g_failed = true;
        return out;
    }
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string frameWord, recv, tagWord, lenWord, hexWord, hex;
        Message m;
        std::size_t length = 0;
        if (!(words >> frameWord >> m.frame >> recv >> tagWord >> m.tag >> lenWord >> length >> hexWord) ||
            frameWord != "frame" || recv != "recv" || hexWord != "hex")
            continue;
        words >> hex;
        if (hex.size() != 2 * length)
            continue;
        for (std::size_t i = 0; i < length; ++i)
            m.body.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16)));
        if (!m.body.empty())
            out.push_back(std::move(m));
    }
    return out;
}

// A body from a layout: U another user (the first bot), M the local player, a digit that byte,
// #hh a byte in hexadecimal, B true, h an int16 of 1, H of 100, i a 32-bit 1, Z a 32-bit 0, q a
// 64-bit 1, f the float 1, P a point of the sample map, D a direction, z a 4 x 4 identity matrix,
// T a 37-byte text block, t a one-byte count and that many letters, x 8 zero bytes.
Bytes Body(std::uint8_t opcode, const char* layout)
{
    Bytes b{opcode};
    const auto u32 = [&b](std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto f32 = [&u32](float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    };
    for (const char* c = layout; *c != '\0'; ++c)
    {
        switch (*c)
        {
        case 'U':
            u32(SystemOfflinePacket::kFirstBotUserSeq);
            break;
        case 'M':
            u32(SystemOfflinePacket::kLocalPlayerUserSeq);
            break;
        case '#':
            if (c[1] != '\0' && c[2] != '\0')
            {
                b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(c + 1, 2), nullptr, 16)));
                c += 2;
            }
            break;
        case 'B':
            b.push_back(1);
            break;
        case 'h':
            b.insert(b.end(), {1, 0});
            break;
        case 'H':
            b.insert(b.end(), {100, 0});
            break;
        case 'i':
            u32(1);
            break;
        case 'Z':
            u32(0);
            break;
        case 'q':
            u32(1);
            u32(0);
            break;
        case 'f':
            f32(1.0f);
            break;
        case 'P':
            f32(20.0f);
            f32(0.0f);
            f32(-30.0f);
            break;
        case 'D':
            f32(0.0f);
            f32(0.0f);
            f32(1.0f);
            break;
        case 'z':
            for (int i = 0; i < 16; ++i)
                f32(i % 5 == 0 ? 1.0f : 0.0f);
            break;
        case 'T':
        {
            char text[37] = "fuzz";
            b.insert(b.end(), text, text + sizeof text);
            break;
        }
        case 't':
            b.insert(b.end(), {2, 'h', 'i'});
            break;
        case 'x':
            b.insert(b.end(), 8, 0);
            break;
        case ' ':
            break;
        default:
            if (*c >= '0' && *c <= '9')
                b.push_back(static_cast<std::uint8_t>(*c - '0'));
            break;
        }
    }
    return b;
}

struct Layout
{
    std::uint8_t opcode;
    const char* layout;
    bool battleRoyal;
};

// Every opcode of the battle's dispatcher, each with the fields its reader takes.
constexpr Layout kLayouts[] = {
    {5, "U2001510 0T M 11 Hh 199299 00000 00000 1 hhhhhhhhh P D Z", false},
    {6, "U", false},
    {9, "1ii1iiiBBi", true},
    {11, "U1", true},
    {18, "iq1", true},
    {19, "1", false},
    {20, "1", true},
    {21, "3Tt", false},
    {29, "Uhh11", true},
    {30, "h", true},
    {31, "h", true},
    {32, "UhB", true},
    {33, "ixx", true},
    {34, "1UP1xx", true},
    {35, "U#0e1h", true},
    {36, "U1", true},
    {37, "U1hh", true},
    {38, "U1111", true},
    {39, "1UB", false},
    {40, "UPP", false},
    {42, "UD", false},
    {43, "U1", false},
    {44, "11UMihhhPf", false},
    {45, "UPD", false},
    {46, "UfBPP", false},
    {48, "BUDD11P", false},
    {49, "1UPD1xx", false},
    {50, "BBUBxx", false},
    {51, "1xx", false},
    {52, "UPDPDff", false},
    {53, "U1M1", false},
    {54, "U", false},
    {55, "U19", false},
    {57, "1111", false},
    {59, "UP", false},
    {60, "U1P", true},
    {61, "", true},
    {62, "U1ff", true},
    {63, "1iM", true},
    {64, "1Uii", false},
    {68, "M", false},
    {69, "U1", false},
    {70, "1ixx", false},
    {71, "UM1B11", false},
    {72, "UPP", false},
    {75, "U211z", false},
    {78, "", false},
    {82, "UM1Ui", false},
    {83, "UM1xx", false},
    {85, "", false},
    {89, "", false},
    {94, "1ixx", false},
    {95, "ixx", false},
    {98, "Uh", false},
    {99, "#05#00#00#00 P ff", false},
    {100, "UxxP", true},
    {101, "Uf", false},
    {102, "UBPPD", false},
    {103, "UPffD", false},
    {104, "UfBPffD", false},
    {106, "", false},
    {107, "11ii", false},
    {108, "", false},
    {111, "U", true},
    {112, "UP", true},
    {113, "U", true},
    {119, "UPP", false},
    {123, "MUhh", false},
    {126, "MUhh", false},
    {127, "UD", false},
    {128, "Uf", false},
    {129, "UZ", false},
    {143, "1UU fffffffffffffff", false},
    {147, "1i", false},
    {182, "iii", false},
    {183, "", false},
    {184, "", false},
    {185, "UB111z11", false},
    {186, "xxxxxxxxxxxxxxxxxxxxxxxx11", false},
    {187, "U111z11", false},
    {189, "UD", false},
    {192, "1U", false},
    {238, "i1", true},
    {239, "111", true},
    {240, "MUxx", false},
    {241, "MUxx", false},
    {242, "xx", false},
    {243, "MU", false},
    {244, "iUxx", false},
    {252, "1iUBxx", false},
    {253, "U1hhP", false},
    {254, "1B", false},
    {255, "111", false},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: MakeBattleSeeds <trace file> <out>\n");
        return 2;
    }
    const std::vector<Message> trace = ReadTrace(argv[1]);
    const fs::path out = argv[2];

    // The join: the messages up to and with the first user list.
    std::vector<const Message*> join;
    for (const Message& m : trace)
    {
        join.push_back(&m);
        if (m.body[0] == 7)
            break;
    }
    if (join.empty() || join.back()->body[0] != 7)
    {
        std::fprintf(stderr, "%s: the trace holds no user list\n", argv[1]);
        return 1;
    }
    const auto joinSeed = [&join](std::uint8_t battle)
    {
        Bytes seed{battle};
        for (const Message* m : join)
            AddMessage(seed, m->body);
        return seed;
    };

    // The match in pieces, each after the join, with the frames between the messages.
    std::size_t written = 0;
    for (std::size_t first = join.size(); first < trace.size() && written < kMaxTraceSeeds;
         first += kMessagesPerSeed, ++written)
    {
        Bytes seed = joinSeed(kSampleBattle);
        // A tap on the screen's middle and a drag on the left, where the stick is.
        AddTouch(seed, 0, 128, 128);
        AddTouch(seed, 2, 128, 128);
        AddTouch(seed, 4, 40, 200);
        AddTouch(seed, 5, 20, 180);
        AddTouch(seed, 6, 20, 180);
        long long frame = trace[first].frame;
        for (std::size_t i = first; i < trace.size() && i < first + kMessagesPerSeed; ++i)
        {
            // The target runs a frame after each message; longer gaps are cut short.
            AddFrames(seed, std::min<long long>(trace[i].frame - frame, 2) - 1);
            frame = trace[i].frame;
            AddMessage(seed, trace[i].body);
        }
        WriteSeed(out, "trace-" + std::to_string(written), seed);
    }
    // The join alone, the join as the list of a running match (opcode 4), and the join twice.
    {
        WriteSeed(out, "join", joinSeed(kSampleBattle));
        Bytes list = join.back()->body;
        list[0] = 4;
        Bytes seed = joinSeed(kSampleBattle);
        AddMessage(seed, list);
        AddFrames(seed, 30);
        WriteSeed(out, "join-list-4", seed);
        Bytes twice = joinSeed(kSampleBattle);
        for (const Message* m : join)
            AddMessage(twice, m->body);
        WriteSeed(out, "join-twice", twice);
    }

    for (const Layout& layout : kLayouts)
    {
        Bytes seed = joinSeed(layout.battleRoyal ? kBattleRoyal : kSampleBattle);
        AddMessage(seed, Body(layout.opcode, layout.layout));
        AddFrames(seed, 8);
        WriteSeed(out, "opcode-" + std::to_string(layout.opcode), seed);
    }
    return g_failed ? 1 : 0;
}
