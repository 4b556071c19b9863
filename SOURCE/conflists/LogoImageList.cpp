// The logo list of printed sheets: each 780-byte entry is one image file
// (its directory in the first 512 bytes, the file type from byte 512 and
// the file name from byte 517, the creator in the last 6), stored in the
// configuration file as one file record each. The stored count is checked
// against the bytes left before any entry is made, and a failed transfer
// fails the list.
#include "SOURCE/conflists/ConfigLists.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

constexpr size_t kDirAt = 0;
constexpr size_t kDirSize = 512;
constexpr size_t kTypeAt = 512;
constexpr size_t kTypeSize = 5;
constexpr size_t kNameAt = 517;
constexpr size_t kNameSize = 257;
constexpr size_t kCreatorAt = 774;
constexpr size_t kCreatorSize = 6;
constexpr int kTxtChooseLogo = 2630;
constexpr int kCtlPath = 14;
// A file record holds five string records of at least 5 bytes each.
constexpr int64_t kMinFileRecordBytes = 25;

void PutField(char* rec, size_t at, size_t size, const char* text)
{
    std::memset(rec + at, 0, size);
    std::memcpy(rec + at, text, strnlen(text, size - 1));
}

void GetField(const char* rec, size_t at, size_t size, char* out, size_t outSize)
{
    const size_t n = std::min(strnlen(rec + at, size), outSize - 1);
    std::memcpy(out, rec + at, n);
    out[n] = '\0';
}

} // namespace

void LogoRecordToSpec(const void* Rec, FileSpec& Spec)
{
    const auto* rec = static_cast<const char*>(Rec);
    Spec = FileSpec{};
    GetField(rec, kDirAt, kDirSize, Spec.dirPath, sizeof Spec.dirPath);
    GetField(rec, kTypeAt, kTypeSize, Spec.type, sizeof Spec.type);
    GetField(rec, kNameAt, kNameSize, Spec.name, sizeof Spec.name);
    GetField(rec, kCreatorAt, kCreatorSize, Spec.creator, sizeof Spec.creator);
}

void LogoSpecToRecord(const FileSpec& Spec, void* Rec)
{
    auto* rec = static_cast<char*>(Rec);
    PutField(rec, kDirAt, kDirSize, Spec.dirPath);
    PutField(rec, kTypeAt, kTypeSize, Spec.type);
    PutField(rec, kNameAt, kNameSize, Spec.name);
    PutField(rec, kCreatorAt, kCreatorSize, Spec.creator);
}

int CLogoImageList::ReadWriteArr(int Write, CBinFile& File, int32_t, int)
{
    const int N = Write ? Count() : ReadCount();
    if (!Write) {
        const int64_t Left = File.Remaining();
        if (N < 0 || (Left >= 0 && N > Left / kMinFileRecordBytes)) {
            TraceMsg(0, "%s: %d file records cannot be held by the %lld bytes left\n", GetListName(), N,
                     static_cast<long long>(Left));
            File.Fail();
            return -1;
        }
        DeleteAll();
        for (int i = 0; i < N; ++i)
            if (AppendData(nullptr, 1) != 0)
                return -1;
    }
    for (int i = 0; i < N; ++i) {
        FileSpec Spec{};
        if (Write)
            LogoRecordToSpec(Data(i), Spec);
        if (ReadWriteFileSpecBin(Write, File, "CLogoImageList", Spec, 1) != 0)
            return -1;
        if (!Write)
            LogoSpecToRecord(Spec, Data(i));
    }
    return 0;
}

int CLogoImageList::InitEntry(int No, const char*)
{
    char Name[260] = {};
    std::filesystem::path Dir;
    if (AskFileOpenName(Name, Dir, "", GetStr1(kTxtChooseLogo)) != 0)
        return -1;
    FileSpec Spec{};
    StrCopyN(Spec.dirPath, Dir.string().c_str(), sizeof Spec.dirPath);
    StrCopyN(Spec.name, Name, sizeof Spec.name);
    if (void* Rec = Data(No)) {
        LogoSpecToRecord(Spec, Rec);
        return 0;
    }
    return -1;
}

void CLogoImageList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    if (Ev && Ev->type == E_CREATE) {
        xvt_vobj_set_visible(xvt_win_get_ctl(Win, SADLG_UP), true);
        xvt_vobj_set_visible(xvt_win_get_ctl(Win, SADLG_DOWN), true);
    }
    if (Ev && Ev->type == E_CONTROL && gNetzMngr &&
        (Ev->v.ctl.id == SADLG_NEW || Ev->v.ctl.id == SADLG_DELETE || Ev->v.ctl.id == SADLG_DUPLICATE))
        gNetzMngr->mGrafModified = 1;
    char Path[1024] = {};
    if (SelNo >= 0 && SelNo < Count()) {
        FileSpec Spec{};
        LogoRecordToSpec(Data(SelNo), Spec);
        BuildPath(Spec.name, std::filesystem::path(Spec.dirPath), Path, sizeof Path);
        OemUmlautsToAnsi(Path);
    }
    if (const WINDOW Ctl = xvt_win_get_ctl(Win, kCtlPath))
        xvt_vobj_set_title(Ctl, Path);
}
