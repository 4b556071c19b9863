// The counts and arrays sections of the network graphic file. From 4.0
// each manager kept in the file has a tagged block with an end offset;
// files of 3.x hold one block per graphic-file type under its 16-bit short
// ID, and files before 3.0 the blocks of five fixed managers without tags.
#include "SOURCE/netmodel/NetzGrafFileSections.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"

#include <array>
#include <cstdio>

namespace {

constexpr const char* kCtx = "CNetzManager::ReadWriteGrafFile";
// "Invalid record in %s: the file is damaged."
constexpr int kTxtBadRecord = 2626;

enum class Section { Counts, Arrays };

// The count block, or the count and object blocks, of one manager.
int ManagerBlock(GrafFileIO& io, CKyxObjArr& mngr, Section section)
{
    if (section == Section::Counts) {
        if (mngr.ReadWriteCount(io.Write, io.File, io.Version, nullptr, nullptr) != 0)
            return -1;
        io.ObjTotal += mngr.Count();
        return 0;
    }
    return mngr.ReadWrite(io.Write, io.File, io.Version, nullptr) != 0 ? -1 : 0;
}

// The tagged form of 4.0 and later; the counts section also holds N.
int TaggedSection(GrafFileIO& io, Section section)
{
    CNetzManager& netz = io.Netz;
    if (section == Section::Counts) {
        int16_t n = 0;
        if (io.Write)
            for (int i = 1; i <= netz.mMaxObj; ++i)
                n = int16_t(n + IsGrafFileMngr(netz.mObjects[size_t(i)]));
        if (ReadWriteNum(io.Write, n, io.File, kCtx) != 0)
            return -1;
        io.MngrCount = n;
    }
    if (io.Write) {
        for (int i = 1; i <= netz.mMaxObj; ++i) {
            CKyxObjArr* mngr = netz.mObjects[size_t(i)];
            if (!IsGrafFileMngr(mngr))
                continue;
            int64_t endPos = 0;
            int32_t end = 0;
            if (ReadWriteMngrTag(1, io.File, mngr, endPos, end) != 0 || ManagerBlock(io, *mngr, section) != 0 ||
                WriteCurFPosAtFPos(io.File, endPos) != 0)
                return -1;
        }
        return 0;
    }
    for (int k = 0; k < io.MngrCount; ++k) {
        CKyxObjArr* mngr = nullptr;
        int64_t endPos = 0;
        int32_t end = 0;
        if (ReadWriteMngrTag(0, io.File, mngr, endPos, end) != 0)
            return -1;
        if (!mngr) {
            if (io.MainFile)
                gGrafFileNewer = 1;
            continue;
        }
        if (ManagerBlock(io, *mngr, section) != 0)
            return -1;
    }
    return 0;
}

// The per-type form of 3.x files (read only): a manager whose short ID is
// not the stored one steps back, so that the next manager is tried there.
int PerTypeSection(GrafFileIO& io, Section section)
{
    CNetzManager& netz = io.Netz;
    for (int j = 1; j <= netz.mMaxObj; ++j) {
        CKyxObjArr* mngr = netz.mObjects[size_t(j)];
        const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        if (!desc || !(desc->IsGraphicFileType() || (j >= 18 && j <= 28)) || desc->IsDxfChild())
            continue;
        int16_t x = 0;
        if (ReadWriteStr(0, io.File, kCtx, &x, sizeof x, 0, 1, 0) != 0)
            return -1;
        if (x != int16_t(desc->MngrNo())) {
            TraceMsg(1, "No ArrCount for %s (Read x = %d/i = %d)\n", desc->IDTag(), int(x), j);
            UnreadStrRecord(io.File, "", sizeof x);
            continue;
        }
        if (ManagerBlock(io, *mngr, section) != 0)
            return -1;
    }
    if (!VersionAtLeast(io.Version, "3.2"))
        return 0;
    int16_t x = 0;
    if (ReadWriteStr(0, io.File, kCtx, &x, sizeof x, 0, 1, 0) != 0)
        return -1;
    // The end mark of the sections; anything else is a damaged file.
    if (x != -1) {
        MessageDlog(GetStr1(kTxtBadRecord), kCtx);
        io.File.Fail();
        return -1;
    }
    return ReadWriteDdrTag(0, io.File, kCtx) == 0 ? 0 : -1;
}

// The fixed form of files before 3.0 (read only): labels, polygons and
// their points, from 2.1 also pictures and their points, without tags.
int FixedSection(GrafFileIO& io, Section section)
{
    constexpr std::array<uint16_t, 5> kFixed = {20, 18, 19, 22, 21};
    const size_t count = VersionAtLeast(io.Version, "2.1") ? 5 : 3;
    for (size_t k = 0; k < count; ++k) {
        const uint16_t j = kFixed[k];
        CKyxObjArr* mngr = j <= io.Netz.mMaxObj ? io.Netz.mObjects[j] : nullptr;
        if (!mngr) {
            TraceMsg(0, "Grafikdatei: Objekttyp %d fehlt\n", int(j));
            return -1;
        }
        const int result = section == Section::Counts
                               ? mngr->ReadWriteCount(0, io.File, io.Version, nullptr, nullptr)
                               : mngr->ReadWriteArr(0, io.File, io.Version, nullptr, nullptr);
        if (result != 0)
            return -1;
        if (section == Section::Counts)
            io.ObjTotal += mngr->Count();
    }
    // Such a network is written back in the current form.
    if (section == Section::Arrays)
        io.Netz.mGrafModified = 1;
    return 0;
}

int ReadWriteSection(GrafFileIO& io, Section section)
{
    if (io.Write || VersionAtLeast(io.Version, "4.0"))
        return TaggedSection(io, section);
    if (VersionAtLeast(io.Version, "3.0"))
        return PerTypeSection(io, section);
    return FixedSection(io, section);
}

} // namespace

int ReadWriteGrafCounts(GrafFileIO& io)
{
    if (!io.Write && VersionAtLeast(io.Version, "3.0") && !VersionAtLeast(io.Version, "4.0")) {
        // The writer's number of managers; the per-type form does not use it.
        int16_t n = 0;
        if (ReadWriteNum(0, n, io.File, kCtx) != 0)
            return -1;
    }
    return ReadWriteSection(io, Section::Counts);
}

int ReadWriteGrafArrays(GrafFileIO& io)
{
    return ReadWriteSection(io, Section::Arrays);
}
