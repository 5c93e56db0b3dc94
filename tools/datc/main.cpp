// datc: compiles a readable table source (.tbl) into a .dat table file.
//
//   datc SOURCE.tbl OUTPUT.dat
//
// Source format, one logical line at a time:
//   # comment             everything after '#' (outside quotes) is ignored; blank lines too
//   layout StItemData     the record layout (the struct name); optional when the output file name is a
//                         known table ("item.dat"), and then it must agree with it
//   columns m_nKey m_szName ...
//                         the fields that the following rows give, in that order (member names of the
//                         record struct); before any columns line a row gives every field in order
//   1 1 "Water Pistol" 0  a record: one value per number, one per text; an array field takes one value
//                         per element (m_anIconRect takes 4), an array of sub-records takes the
//                         sub-fields of each element in turn; a row may stop early, and every field or
//                         element it does not give (and every field the columns leave out) is zero
// Values: integers in decimal or 0x hex, range-checked for their field; floats as 1.5 or 1e-3; texts
// in double quotes with \" \\ \n \t \xHH escapes (a word without spaces may go unquoted), at most the
// field size minus one byte. A line ending in '\' continues on the next line.
// The output is a 24-byte header (record size, record count, data size as little-endian 64-bit words)
// followed by the packed records in source order.
#include "Reference/DatLayoutRegistry.h"
#include "Reference/DatTextCompiler.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

bool ReadFile(const char* path, std::string& out)
{
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Written beside the target and renamed, so a failed build never leaves a half table.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0)
    {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: datc SOURCE OUTPUT\n");
        return 2;
    }
    std::string source;
    if (!ReadFile(argv[1], source))
    {
        std::fprintf(stderr, "datc: cannot read %s\n", argv[1]);
        return 1;
    }
    const DatLayoutInfo* byFile = DatLayoutRegistry::FindByFile(argv[2]);
    const DatTextCompiler::Result r = DatTextCompiler::Compile(source, byFile);
    if (!r.ok)
    {
        std::fprintf(stderr, "%s:%s\n", argv[1], r.error.c_str() + 4); // "line N: ..." -> "N: ..."
        return 1;
    }
    if (!WriteFile(argv[2], r.bytes))
    {
        std::fprintf(stderr, "datc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
