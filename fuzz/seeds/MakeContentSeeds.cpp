// Writes the seed inputs of the content, settings, host and title fuzz targets from the sample
// content: one folder per target under <out>. Usage: MakeContentSeeds <compiled content> <out>
#include "Reference/DatLayoutRegistry.h"
#include "Title/LobbyScene.h"

#include "support/LoginResultWriter.h"
#include "support/PacketWriter.h"
#include "support/ServerCodec.h"
#include "support/TestServers.h"

#include "pf/Assets.h"
#include "pf/Prefs.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Bytes before the first record of a sample table. GameTables leaves them out of its record count
// and starts copying after them.
constexpr std::size_t kHeaderSize = 24;

// Set when a read, a write or the flush of the settings fails, and never cleared. Work goes on
// with the remaining seeds, and main turns the flag into exit code 1.
bool g_failed = false;

// An unreadable file gives the same empty buffer as an empty one, so the caller still writes its
// seed. Only g_failed and the message on stderr tell the two apart.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        g_failed = true;
        return {};
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteSeed(const fs::path& dir, const std::string& name, const Bytes& bytes)
{
    // The error code is not looked at: if the folder is missing, the open below fails too, and the
    // check of the stream after the write reports it.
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

// Puts a selector byte before the text. No length and no terminator are added, so the text runs to
// the end of the input.
Bytes Text(std::uint8_t first, const std::string& text)
{
    Bytes b{first};
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

// Byte 0 names the file by its place among the table files (see DatTableFuzz).
void TableSeeds(const fs::path& res, const fs::path& out)
{
    std::uint8_t index = 0;
    for (const DatLayoutInfo& layout : DatLayoutRegistry::All())
    {
        if (layout.file == nullptr)
            continue;
        // The index grows only for layouts that have a file, so a skipped layout leaves no gap:
        // files at places 0 and 2 of the registry get bytes 0 and 1. A table that cannot be read
        // still uses up its index.
        Bytes seed{index++};
        const Bytes file = ReadFile(res / "tables" / layout.file);
        seed.insert(seed.end(), file.begin(), file.end());
        WriteSeed(out / "DatTableFuzz", layout.file, seed);
    }
}

void LanguageSeeds(const fs::path& res, const fs::path& out)
{
    // Each language table is an input as it stands, with no selector byte in front.
    for (const auto& entry : fs::directory_iterator(res / "tables" / "language"))
        if (entry.path().extension() == ".dat")
            WriteSeed(out / "LanguageTableFuzz", entry.path().filename().string(), ReadFile(entry.path()));
}

// The store's own files: every type, escapes, and lines it skips.
void SettingsSeeds(const fs::path& out)
{
    // The store writes its own file into this scratch folder. The flush has to come before the
    // read of that file, and the folder can go only after it.
    const fs::path work = out / "StoredSettingsFuzz.work";
    std::error_code ec;
    fs::create_directories(work, ec);
    pf::Files::Get().SetWritableDir(work.string() + "/");
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetInt("ACCESS_COUNT", 3);
    prefs.SetInt("Reg", 2);
    prefs.SetInt("Lang", 5);
    prefs.SetBool("NewTTR", false);
    // Tab and line break are the separators of the settings format, as the hand-written lines
    // below show, so this value has to be escaped.
    prefs.SetString("GstI", "guest\twith\ttabs\nand a line");
    prefs.SetString("PlfID", "player-1");
    prefs.SetFloat("CS", 0.49f);
    prefs.SetFloat("BTMKDX", -12.5f);
    prefs.SetBytes("blob", {0, 1, 2, 0xFF});
    if (!prefs.Flush())
    {
        std::fprintf(stderr, "cannot write the settings seed\n");
        g_failed = true;
    }
    WriteSeed(out / "StoredSettingsFuzz", "every-type", ReadFile(pf::Prefs::FilePath()));
    fs::remove_all(work, ec);
    // In order: an int past 32 bits, an int without a value, a bool of 2, a line without tabs, a
    // float that is not a number, a line ending in CR LF, and a key ending in a backslash whose
    // value holds escapes.
    const std::string odd =
        "ACCESS_COUNT\tint\t99999999999\nReg\tint\t\nNewTTR\tbool\t2\nnone\nx\tfloat\tnan\n"
        "Lang\tint\t3\r\nk\\\tstring\tv\\n\\\\\n";
    WriteSeed(out / "StoredSettingsFuzz", "odd-lines", Bytes(odd.begin(), odd.end()));
}

void HostSeeds(const fs::path& res, const fs::path& out)
{
    const fs::path dir = out / "HostInputFuzz";
    // Byte 0 is 0 or 2 before a script and 1 before a command line.
    Bytes login{0};
    const Bytes script = ReadFile(res / "input" / "online-login.txt");
    login.insert(login.end(), script.begin(), script.end());
    WriteSeed(dir, "online-login", login);
    // The script mixes LF, CR LF and a lone CR as line ends, plain times with f-prefixed ones, and
    // whole coordinates with 1e2 and -5.
    WriteSeed(dir, "every-command",
              Text(2, "# a comment\n0.5 tap 880 500\nf45 touch-begin 0 300 200\nf46 touch-move 0 340 200\r\n"
                      "f50 touch-end 0 400 200\r1 key back\n2 key confirm\n2.5 key 1005\n"
                      "3 touch-begin 1 1e2 -5\n3 touch-cancel 1 0 0\n"));
    WriteSeed(dir, "bad-line", Text(0, "0 tap 1 2\n1 touch-move 3 4 5\n"));
    const std::string args[] = {
        std::string("--frames\0") + "600\0--dt\0" + "1/60\0--platform\0ipad\0--pref\0NewTTR=false",
        std::string("--online\0--player-id=p1\0--snapshot\0") + "241:a.png\0--input\0x.txt",
        std::string("--dt=0.02\0--frames=10\0--writable-dir\0/tmp/w\0--dev-config\0d.ini\0--help"),
    };
    int n = 0;
    for (const std::string& line : args)
        WriteSeed(dir, "command-line-" + std::to_string(n++), Text(1, line));
}

// Each message: tag byte (0 game, 1 version), 16-bit length, body (see TitleReceiveFuzz).
void Message(Bytes& input, std::uint8_t tag, const Bytes& body)
{
    input.push_back(tag);
    // Low byte first: a body of 300 bytes gives 0x2C, 0x01. Only 16 bits are written, so a body
    // must stay below 65536 bytes for the length to match it.
    input.push_back(static_cast<std::uint8_t>(body.size()));
    input.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    input.insert(input.end(), body.begin(), body.end());
}

// The caller chooses only the login key. It goes in as raw bytes after a 32-bit count, 8 for
// "road-key", without a terminator.
Bytes KeyOffer(const std::string& loginKey)
{
    const servercodec::KeyOffer offer;
    testsupport::PacketWriter w;
    w.U8(90).U64(offer.generator).LenText(offer.modulus, 1).LenText(offer.Public(), 1);
    w.I32(static_cast<std::int32_t>(loginKey.size())).Raw(loginKey.data(), loginKey.size());
    return w.Bytes();
}

// The server's hero and weapon tables: a few records of each from the sample tables.
Bytes GameTables(const fs::path& res)
{
    const Bytes heroes = ReadFile(res / "tables" / "character.dat");
    const Bytes weapons = ReadFile(res / "tables" / "weapon.dat");
    // Counts whole records after the header, up to want: 274 bytes with records of 100 give (274 -
    // 24) / 100 = 2. A file no longer than its header gives 0, and that test also keeps the
    // unsigned subtraction from wrapping.
    const auto records = [](const Bytes& file, std::size_t size, std::size_t want)
    {
        const std::size_t have = file.size() > kHeaderSize ? (file.size() - kHeaderSize) / size : 0;
        return have < want ? have : want;
    };
    // Both names must be in the registry, and the record size must not be zero, because records
    // divides by it.
    const std::size_t heroSize = DatLayoutRegistry::FindByFile("character.dat")->fields.recordSize;
    const std::size_t weaponSize = DatLayoutRegistry::FindByFile("weapon.dat")->fields.recordSize;
    const std::size_t h = records(heroes, heroSize, 3), wn = records(weapons, weaponSize, 3);
    testsupport::PacketWriter w;
    // The 64-bit count and the copied bytes both come from h, so they agree even when the sample
    // holds fewer than three heroes. The weapons follow in the same form.
    w.U8(200).U64(h).Raw(heroes.data() + kHeaderSize, h * heroSize);
    w.U64(wn).Raw(weapons.data() + kHeaderSize, wn * weaponSize);
    return w.Bytes();
}

void TitleSeeds(const fs::path& res, const fs::path& out)
{
    const fs::path dir = out / "TitleReceiveFuzz";
    const Bytes version = testsupport::TestLoginRoad::VersionAnswer(17001);
    const Bytes login = testsupport::LoginResultWriter::Write(testsupport::LoginSnapshot{}).Bytes();
    const Bytes town = testsupport::TestLoginRoad::TownEntry();
    const Bytes tables = GameTables(res);

    // One input plays a whole login in order: version answer, key offer, login result, tables,
    // town entry. The seeds after it hold single messages.
    Bytes road;
    Message(road, 1, version);
    Message(road, 0, KeyOffer("road-key"));
    Message(road, 0, login);
    Message(road, 0, tables);
    Message(road, 0, town);
    WriteSeed(dir, "login-road", road);
    Bytes one;
    Message(one, 0, tables);
    WriteSeed(dir, "game-tables", one);
    // Message appends, so the buffer is emptied before it is used for the next seed.
    one.clear();
    Message(one, 0, KeyOffer("k"));
    WriteSeed(dir, "key-offer", one);
    one.clear();
    Message(one, 1, version);
    WriteSeed(dir, "version-answer", one);

    // Every opcode with a short patterned body, so that each reader starts out seen.
    for (int opcode = 0; opcode < 256; ++opcode)
    {
        Bytes body{static_cast<std::uint8_t>(opcode)};
        // The 48 bytes are the opcode, eight bytes of 1, then 45, 50 and so on up to 235.
        for (int i = 1; i < 48; ++i)
            body.push_back(static_cast<std::uint8_t>(i < 9 ? 1 : i * 5));
        Bytes input;
        // Opcodes that LobbyScene claims go out under the game tag, the others under tag 2.
        Message(input, LobbyScene::IsOwnOpcode(static_cast<std::uint8_t>(opcode)) ? 0 : 2, body);
        WriteSeed(dir, "opcode-" + std::to_string(opcode), input);
    }
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when g_failed was set, else 0. A failure noted
// there does not stop the later groups, so one run can report several bad files.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <compiled content> <out>\n", argv[0]);
        return 2;
    }
    const fs::path res = argv[1];
    const fs::path out = argv[2];
    TableSeeds(res, out);
    LanguageSeeds(res, out);
    SettingsSeeds(out);
    HostSeeds(res, out);
    TitleSeeds(res, out);
    return g_failed ? 1 : 0;
}
