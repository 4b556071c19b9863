// Name entries, the name hash and comparison of the network's name sets,
// and the list file in which the control rules keep their resolved names.
#include "SOURCE/netmodel/NameHash.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kSrc = "KyxAvl";
constexpr uint32_t kFnvBasis = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;
// Longest name written to the list file (with its zero byte) and read back.
constexpr int32_t kFileNameWrite = 255;
constexpr int32_t kFileNameRead = 512;

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

static_assert(sizeof(AVL) == 32, "an index entry takes 32 bytes");

// One entry of the list file.
int ReadWriteEntry(int write, CBinFile& file, AVL& entry, CAVLSet* into)
{
    int16_t typ = entry.TYP;
    int32_t recNo = entry.RecNo;
    if (ReadWriteDataSwap(write, &typ, sizeof typ, 1, file, "AVL.TYP", 1) != 1)
        return -1;
    if (ReadWriteDataSwap(write, &recNo, sizeof recNo, 1, file, "avl.RecNo", 1) != 1)
        return -1;
    if (write) {
        // A longer name is cut so that the record still ends with its zero.
        char name[kFileNameWrite] = {};
        std::strncpy(name, entry.Name(), sizeof name - 1);
        return ReadWriteStr(1, file, "AVL.Name", name, kFileNameWrite, -1, 0, 0);
    }
    // One byte more than a name may have, so that a longer name in the file
    // is seen and refused instead of being cut to another name.
    std::vector<char> name(kFileNameRead + 1, '\0');
    if (ReadWriteStr(0, file, "AVL.Name", name.data(), kFileNameRead + 1, -1, 0, 0) < 0 ||
        strnlen(name.data(), name.size()) >= size_t(kFileNameRead))
        return -1;
    into->insert(AVL(typ, recNo, name.data()));
    return 0;
}

int WriteAVLFile(const CAVLSet& set, const std::filesystem::path& path)
{
    std::error_code ec;
    if (set.empty()) {
        std::filesystem::remove(path, ec);
        return 0;
    }
    // The file counts its entries in 16 bits: a larger set cannot be stored
    // and the old list stays in place.
    if (set.size() > size_t(INT16_MAX)) {
        TraceMsg(0, "%s: %zu Namen, h\xF6" "chstens %d k\xF6nnen gespeichert werden\n", path.c_str(), set.size(),
                 int(INT16_MAX));
        return -1;
    }
    // Written beside the old file and renamed over it, so that a failed
    // write leaves the old list in place.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    CBinFile file;
    if (!file.Open(tmp, "w+b")) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    int16_t count = int16_t(set.size());
    int result = ReadWriteDataSwap(1, &count, sizeof count, 1, file, "ReadWriteAVL count", 1) == 1 ? 0 : -1;
    for (auto it = set.begin(); result == 0 && it != set.end(); ++it) {
        AVL entry = *it;
        result = ReadWriteEntry(1, file, entry, nullptr);
    }
    if (file.Close() != 0 || file.Failed())
        result = -1;
    if (result == 0)
        std::filesystem::rename(tmp, path, ec);
    if (result != 0 || ec) {
        std::filesystem::remove(tmp, ec);
        return -1;
    }
    return 0;
}

int ReadAVLFile(CAVLSet& set, const std::filesystem::path& path)
{
    set.clear();
    CBinFile file;
    if (!file.Open(path, "rb"))
        return -1;
    int16_t count = 0;
    if (ReadWriteDataSwap(0, &count, sizeof count, 1, file, "ReadWriteAVL count", 1) != 1)
        return -1;
    for (int i = 0; i < count; ++i) {
        AVL entry;
        if (ReadWriteEntry(0, file, entry, &set) != 0)
            return -1;
    }
    (void)file.Close(); // only read
    return 0;
}

} // namespace

uint32_t Fnv1Hash32(std::string_view text)
{
    uint32_t h = kFnvBasis;
    for (char c : text) {
        h *= kFnvPrime;
        h ^= uint32_t(int32_t(static_cast<signed char>(c)));
    }
    return h;
}

int32_t ParkMillerStep(int32_t value)
{
    const int32_t q = value / 127773;
    const int32_t r = value % 127773;
    int32_t x = 16807 * r - 2836 * q;
    if (x < 0)
        x += 2147483647;
    return x;
}

size_t NameHash(std::string_view name)
{
    uint32_t h = kFnvBasis;
    for (char c : name) {
        h *= kFnvPrime;
        h ^= uint32_t(int32_t(static_cast<signed char>(UpperAscii(c))));
    }
    return size_t(ParkMillerStep(int32_t(h)));
}

int NamesEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return 0;
    }
    return 1;
}

AVL::AVL(int16_t typ, int32_t recNo, std::string_view name) : RecNo(recNo), TYP(typ)
{
    mInline[0] = '\0';
    SetName(name);
}

AVL::AVL(const AVL& other) : RecNo(other.RecNo), TYP(other.TYP)
{
    mInline[0] = '\0';
    SetName(other.Name());
}

AVL::AVL(AVL&& other) noexcept : RecNo(other.RecNo), TYP(other.TYP), mOnHeap(other.mOnHeap)
{
    std::memcpy(mInline, other.mInline, sizeof mInline);
    other.mOnHeap = false;
    other.mInline[0] = '\0';
}

AVL& AVL::operator=(const AVL& other)
{
    if (this != &other) {
        RecNo = other.RecNo;
        TYP = other.TYP;
        const std::string name = other.Name();
        SetName(name);
    }
    return *this;
}

AVL& AVL::operator=(AVL&& other) noexcept
{
    if (this != &other) {
        FreeName();
        RecNo = other.RecNo;
        TYP = other.TYP;
        mOnHeap = other.mOnHeap;
        std::memcpy(mInline, other.mInline, sizeof mInline);
        other.mOnHeap = false;
        other.mInline[0] = '\0';
    }
    return *this;
}

void AVL::SetName(std::string_view name)
{
    FreeName();
    if (name.size() <= kInlineChars) {
        std::memcpy(mInline, name.data(), name.size());
        mInline[name.size()] = '\0';
        return;
    }
    char* copy = new (std::nothrow) char[name.size() + 1];
    if (!copy) {
        InternalError("(*(char **)mName) = new char [size]", int32_t(name.size() + 1), kSrc, __LINE__);
        mInline[0] = '\0';
        return;
    }
    std::memcpy(copy, name.data(), name.size());
    copy[name.size()] = '\0';
    mHeap = copy;
    mOnHeap = true;
}

void AVL::FreeName()
{
    if (mOnHeap)
        delete[] mHeap;
    mOnHeap = false;
    mInline[0] = '\0';
}

int ReadWriteAVLFile(CAVLSet& set, int write, const std::filesystem::path& path)
{
    return write ? WriteAVLFile(set, path) : ReadAVLFile(set, path);
}
