// Field names of a dBASE file made valid for GIS programs: no "*" or "-",
// no leading digit or "_", and no name twice, changed in place in the
// file's field descriptors.
#include "SOURCE/imex/ShapeExport.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/tables/Dbf.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

constexpr int kDbfDescSize = 32;
constexpr size_t kDbfNameSize = 11;
constexpr size_t kDbfNameGrowLimit = 10;

std::string ValidDbfName(std::string Name, const std::set<std::string>& Seen)
{
    for (char& c : Name)
        if (c == '*' || c == '-')
            c = '_';
    if (!Name.empty() && (std::isdigit(static_cast<unsigned char>(Name[0])) || Name[0] == '_'))
        Name[0] = 'X';
    while (Seen.count(Name)) {
        if (Name.size() < kDbfNameGrowLimit)
            Name += '1';
        else
            Name.back() = char(Name.back() + 1);
    }
    return Name;
}

} // namespace

int FixDbfFieldNames(const char* Path)
{
    if (!IsDBFFile(Path)) {
        AssertFailed("IsDBFFile(Path)", __FILE__, __LINE__);
        return -1;
    }
    CBinFile file;
    if (!file.Open(Path, "r+b"))
        return -1;
    uint8_t head[kDbfDescSize] = {};
    if (ReadWriteData(0, head, 1, sizeof head, file, Path) != sizeof head)
        return -1;
    const int headerSize = head[8] | head[9] << 8;
    const int count = headerSize / kDbfDescSize - 1;
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i) {
        const int64_t at = kDbfDescSize + int64_t(i) * kDbfDescSize;
        char name[kDbfNameSize + 1] = {};
        if (file.Seek(at, SEEK_SET) != 0 || ReadWriteData(0, name, 1, kDbfNameSize, file, Path) != kDbfNameSize)
            return -1;
        // The descriptors end with a 0x0D byte before the header does when
        // the header holds spare bytes.
        if (name[0] == 0x0D)
            break;
        const std::string old = name;
        const std::string fixed = ValidDbfName(old, seen);
        if (fixed != old) {
            char out[kDbfNameSize] = {};
            std::memcpy(out, fixed.data(), std::min(fixed.size(), kDbfNameSize - 1));
            if (file.Seek(at, SEEK_SET) != 0 || ReadWriteData(1, out, 1, kDbfNameSize, file, Path) != kDbfNameSize)
                return -1;
        }
        seen.insert(fixed);
    }
    return file.Close() == 0 ? 0 : -1;
}
