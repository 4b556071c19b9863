// The filter file of a record view (".FLT" beside the table file): the
// header "ZOLVEX(R)FilterDatei V1.6", five filter conditions, the table's
// record count when the file was written and the filtered record numbers in
// view order, all numbers little-endian. Files of version 1.5 hold shorter
// conditions, converted on reading. A file is only used while its record
// count equals the table's; every count and record number it holds is
// checked against the file's size and the table before it is used.
#include "SOURCE/editor/DbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/FltCondConvert.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FltConds.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>

namespace {

constexpr const char kHeader[] = "ZOLVEX(R)FilterDatei V1.6";
constexpr size_t kHeaderSize = 26;
constexpr size_t kVersionPrefix = 22; // "ZOLVEX(R)FilterDatei V"
constexpr int kTxtDetected = 1618;
constexpr int kTxtWriting = 1626;

int32_t GetLE32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return int32_t(v);
}

void PutLE32(std::string& b, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        b += char(uint8_t(uint32_t(value) >> (8 * i)));
}

// The version of a filter file's header: 106 for "1.6", 105 for "1.5", 0
// for any other header.
int HeaderVersion(const std::string& b)
{
    if (b.size() < kHeaderSize || strncasecmp(b.data(), kHeader, kVersionPrefix) != 0)
        return 0;
    if (b[22] != '1' || b[23] != '.' || b[25] != 0)
        return 0;
    return b[24] == '6' ? 106 : (b[24] == '5' ? 105 : 0);
}

bool SameConds(const EdiFlt* a, const EdiFlt* b)
{
    for (int i = 0; i < EDIFLTCOUNT; ++i)
        if (a[i].Fld != b[i].Fld || a[i].Opt != b[i].Opt || strcasecmp(a[i].String, b[i].String) != 0 ||
            strcasecmp(a[i].Op, b[i].Op) != 0)
            return false;
    return true;
}

bool NoConds(const EdiFlt* conds)
{
    for (int i = 0; i < EDIFLTCOUNT; ++i)
        if (conds[i].Fld)
            return false;
    return true;
}

} // namespace

std::string MakeFltFileName(const std::string& path)
{
    std::filesystem::path p(path);
    p.replace_extension(".FLT");
    return p.string();
}

std::string CDbView::FltFileName() const
{
    return mDB && mDB->Path() ? MakeFltFileName(mDB->Path()) : std::string();
}

int CDbView::OpenFltFile(int mode, std::vector<int32_t>* recs)
{
    if (mode != 0 && mode != 2 && mode != 3) {
        InternalError("Case Invalid", mode, __FILE__, __LINE__);
        return -1;
    }
    const std::string path = FltFileName();
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in)
        return -1;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int version = HeaderVersion(b);
    if (version == 0) {
        TraceMsg(1, "Format of Filterfile \"%s\" does not match\n", path.c_str());
        return -1;
    }
    const size_t condBytes = version >= 106 ? FLTCONDS_BYTES : FLTCONDS_V15_BYTES;
    const size_t countAt = kHeaderSize + condBytes;
    if (b.size() < countAt + 8) {
        ReportReadWriteError(path.c_str());
        return -1;
    }
    unsigned char raw[FLTCONDS_BYTES] = {};
    std::copy(b.begin() + kHeaderSize, b.begin() + long(countAt), raw);
    if (version < 106)
        ConvertFltConds92(raw);
    EdiFlt conds[EDIFLTCOUNT];
    for (int i = 0; i < EDIFLTCOUNT; ++i)
        ReadFltCond(raw + size_t(i) * FLTCOND_SIZE, conds[i]);
    const int32_t stored = GetLE32(b, countAt);
    const int32_t n = GetLE32(b, countAt + 4);
    if ((mode == 2 || mode == 3) && (!mDB || stored != mDB->RecCount()))
        return -1;
    if (mode == 2 && !SameConds(conds, gEdiFlt))
        return -1;
    if (recs) {
        const size_t first = countAt + 8;
        if (n < 0 || n > stored || (b.size() - first) / 4 < size_t(n)) {
            TraceMsg(1, "Filterfile \"%s\": %ld records do not fit\n", path.c_str(), long(n));
            return -1;
        }
        std::vector<int32_t> list(static_cast<size_t>(n));
        for (size_t i = 0; i < list.size(); ++i) {
            list[i] = GetLE32(b, first + 4 * i);
            if (list[i] < 0 || list[i] >= stored) {
                TraceMsg(1, "Filterfile \"%s\": record %ld out of range\n", path.c_str(), long(list[i]));
                return -1;
            }
        }
        *recs = std::move(list);
    }
    if (mode != 2)
        std::copy(conds, conds + EDIFLTCOUNT, gEdiFlt);
    return 0;
}

int CDbView::LoadFltConds()
{
    if (!mFilterOn)
        return OpenFltFile(0);
    std::copy(mConds, mConds + EDIFLTCOUNT, gEdiFlt);
    return 0;
}

void CDbView::DetectFltFile()
{
    if (LoadFltConds() != 0)
        return;
    mFilterOn = 1;
    StatusBarText(0, GetStr1(kTxtDetected), FltFileName().c_str());
}

void CDbView::LoadFilter()
{
    if (!mFilterOn) {
        SyncRecLineCount();
        return;
    }
    mMesString[0] = 0;
    std::vector<int32_t> recs;
    if (OpenFltFile(3, &recs) != 0) {
        mFilterOn = 0;
        mRecArr.clear();
        SyncRecLineCount();
        return;
    }
    // A view whose filter came back from the file alone takes the file's
    // conditions, so that the filter is described and can be re-applied.
    if (!NoConds(mConds))
        std::copy(mConds, mConds + EDIFLTCOUNT, gEdiFlt);
    for (int i = 0; i < EDIFLTCOUNT; ++i)
        if (PrepareFltCond(mDB, gEdiFlt[i], i == 0, 0) != 0) {
            FilterOff(0);
            return;
        }
    std::copy(gEdiFlt, gEdiFlt + EDIFLTCOUNT, mConds);
    BuildFilterText(mConds, EDIFLTCOUNT, mMesString, sizeof mMesString);
    mRecArr = std::move(recs);
    SyncToFilter();
}

int CDbView::WriteFltFile()
{
    const std::string path = FltFileName();
    if (path.empty() || !mDB)
        return -1;
    StatusBarText(0, GetStr1(kTxtWriting), path.c_str());
    std::string b(kHeader, kHeaderSize);
    unsigned char raw[FLTCOND_SIZE];
    for (const EdiFlt& c : mConds) {
        WriteFltCond(c, raw);
        b.append(reinterpret_cast<const char*>(raw), FLTCOND_SIZE);
    }
    PutLE32(b, mDB->RecCount());
    PutLE32(b, int32_t(mRecArr.size()));
    for (int32_t rec : mRecArr)
        PutLE32(b, rec);
    if (os::WriteFileAtomic(path, b) != 0) {
        ReportFileError("Filterdatei(2)", path.c_str());
        return -1;
    }
    return 0;
}
