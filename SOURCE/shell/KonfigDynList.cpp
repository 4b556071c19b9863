// The dynamic configurations: the list, its records in their stored form,
// the choice of an entry by scale and medium, and its file AUTOKONF.INI.
#include "SOURCE/shell/KonfigDynList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/Zoom.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

CKonfigDynList* gKonfigDynList = nullptr;

namespace {

constexpr int kTxtListName = 3128;
constexpr int kTxtNoRestriction = 100;
constexpr int kTxtFileError = 223;
constexpr int kEditDialog = 193;
constexpr int kPartsSize = 18;
constexpr const char* kPartsName = "CKonfigDynList";

// Offsets of the stored record.
constexpr size_t kOffUseScale = 256;
constexpr size_t kOffScaleFrom = 258;
constexpr size_t kOffScaleTo = 262;
constexpr size_t kOffUseMedium = 266;
constexpr size_t kOffMedium = 268;

template <class T>
T GetLE(const unsigned char* p)
{
    std::make_unsigned_t<T> v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v = std::make_unsigned_t<T>(v | (std::make_unsigned_t<T>(p[i]) << (8 * i)));
    return T(v);
}

template <class T>
void PutLE(unsigned char* p, T value)
{
    const auto v = std::make_unsigned_t<T>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::array<int16_t*, 9> PartValues(KnfPartFlags& p)
{
    return {&p.Reports,    &p.ImExConfigs,     &p.PrintRecords,   &p.Charts,     &p.Styles,
            &p.StdFilters, &p.FieldSelections, &p.DisplayOptions, &p.WorkOptions};
}

// The part selection as its 18-byte string field.
int ReadWriteParts(int write, CBinFile& file, KnfPartFlags& parts)
{
    std::array<unsigned char, kPartsSize> bytes{};
    auto values = PartValues(parts);
    for (size_t k = 0; write && k < values.size(); ++k)
        PutLE<int16_t>(bytes.data() + 2 * k, *values[k]);
    if (ReadWriteStr(write, file, kPartsName, bytes.data(), kPartsSize, 0, 0, 0) != 0)
        return -1;
    for (size_t k = 0; !write && k < values.size(); ++k)
        *values[k] = GetLE<int16_t>(bytes.data() + 2 * k);
    return 0;
}

// The stored path as a path of this system: "\" becomes "/" and names are
// found whatever their case on disk.
std::filesystem::path ResolvedPath(const std::string& stored)
{
    return os::ResolvePathNoCase(os::ToInternalPath(stored));
}

} // namespace

// No nested lists, unsorted, names not checked, an editor with OK/Cancel.
CKonfigDynList::CKonfigDynList()
    : CStructListAndEditDlg(GetStr1(kTxtListName), 32, KONFIGDYN_REC_SIZE, 0, kEditDialog, 0, 0, 1)
{
    InitKnfPartFlags(mParts, 1);
}

const char* CKonfigDynList::Name(int)
{
    InternalError("No Name()", 0, "KyxKnfDy", __LINE__);
    return "";
}

char* CKonfigDynList::LineText(char* Buffer, int No)
{
    constexpr size_t kSize = 256;
    const KonfigDynEntry e = Entry(No);
    std::string text;
    char part[128];
    if (e.UseScale) {
        std::snprintf(part, sizeof part, "1:%ld - 1:%ld", long(e.ScaleFrom), long(e.ScaleTo));
        text = part;
    }
    if (e.UseMedium) {
        const char* medium = GetMediumName(e.Medium);
        text += (e.UseScale ? "; " : "") + std::string(medium ? medium : "");
    }
    if (!e.UseScale && !e.UseMedium)
        text = GetStr1(kTxtNoRestriction);
    const std::string file = std::filesystem::path(os::ToInternalPath(e.KnfPath)).filename().string();
    std::snprintf(Buffer, kSize, "%s:%s", text.c_str(), file.c_str());
    return Buffer;
}

KonfigDynEntry CKonfigDynList::Entry(int No)
{
    KonfigDynEntry e;
    const auto* rec = static_cast<const unsigned char*>(Data(No));
    if (!rec)
        return e;
    const auto* end = std::find(rec, rec + KONFIGDYN_PATH_SIZE, 0);
    e.KnfPath.assign(reinterpret_cast<const char*>(rec), size_t(end - rec));
    e.UseScale = GetLE<int16_t>(rec + kOffUseScale);
    e.ScaleFrom = GetLE<int32_t>(rec + kOffScaleFrom);
    e.ScaleTo = GetLE<int32_t>(rec + kOffScaleTo);
    e.UseMedium = GetLE<int16_t>(rec + kOffUseMedium);
    e.Medium = char(rec[kOffMedium]);
    return e;
}

void CKonfigDynList::SetEntry(int No, const KonfigDynEntry& e)
{
    auto* rec = static_cast<unsigned char*>(Data(No));
    if (!rec)
        return;
    std::fill(rec, rec + KONFIGDYN_REC_SIZE, 0);
    // The path always keeps its terminating zero.
    const size_t n = std::min(e.KnfPath.size(), size_t(KONFIGDYN_PATH_SIZE - 1));
    std::memcpy(rec, e.KnfPath.data(), n);
    PutLE<int16_t>(rec + kOffUseScale, e.UseScale);
    PutLE<int32_t>(rec + kOffScaleFrom, e.ScaleFrom);
    PutLE<int32_t>(rec + kOffScaleTo, e.ScaleTo);
    PutLE<int16_t>(rec + kOffUseMedium, e.UseMedium);
    rec[kOffMedium] = static_cast<unsigned char>(e.Medium);
}

int CKonfigDynList::AppendEntry(const KonfigDynEntry& e)
{
    if (AppendData(nullptr, 1) != 0)
        return -1;
    SetEntry(Count() - 1, e);
    return 0;
}

int CKonfigDynList::ReadWriteWithParts(int Write, CBinFile& File, int32_t)
{
    if (Write)
        return ReadWriteParts(1, File, mParts) == 0 && ReadWrite(1, File, KONFIGDYN_LIST_VERSION) == 0 ? 0 : -1;
    KnfPartFlags parts;
    CKonfigDynList read;
    if (ReadWriteParts(0, File, parts) != 0 || read.ReadWrite(0, File, KONFIGDYN_LIST_VERSION) != 0)
        return -1;
    for (int i = 0; i < read.Count(); ++i) {
        const auto* rec = static_cast<const unsigned char*>(read.Data(i));
        if (std::find(rec, rec + KONFIGDYN_PATH_SIZE, 0) == rec + KONFIGDYN_PATH_SIZE) {
            TraceMsg(0, "%s: the path of entry %d has no end\n", mName, i);
            File.Fail();
            BaseMessage(GetStr1(kTxtFileError), "KnfPath", mName, 0);
            return -1;
        }
    }
    if (CopyAll(read) != 0)
        return -1;
    mParts = parts;
    return 0;
}

int CKonfigDynList::FitFor(int Scale, char Medium)
{
    for (int i = 0; i < Count(); ++i) {
        const KonfigDynEntry e = Entry(i);
        if (e.UseMedium && e.Medium != Medium)
            continue;
        if (e.UseScale && !(e.ScaleFrom <= Scale && Scale < e.ScaleTo))
            continue;
        if (os::PathExists(ResolvedPath(e.KnfPath)))
            return i;
    }
    return -1;
}

int CKonfigDynList::SelectForScale(int Scale)
{
    if (Scale == 0)
        Scale = ScaleDenominatorOf(gWorldView.Scalx);
    if (!IsNetworkOpen() || !gOptn.ActivateAutoKonfLoad)
        return 0;
    const int i = FitFor(Scale, gNetzMngr->Medium());
    if (i < 0)
        return 0;
    const std::filesystem::path path = ResolvedPath(Entry(i).KnfPath);
    const int loaded = LoadKonfigIfChanged(path, mParts);
    if (loaded)
        TraceMsg(1, "Dynamic configuration %d at 1:%d: \"%s\" loaded\n", i, Scale, path.c_str());
    return loaded;
}
