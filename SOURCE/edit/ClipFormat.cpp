// The network clipboard block's fixed parts: the header, the object
// record, the block cursor and the table-structure block, each written
// and read field by field at its fixed offset.
#include "SOURCE/edit/ClipFormat.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

std::unique_ptr<CBDataHeader> CurCopyHeader;

namespace {

constexpr const char* kSrc = "KYXCLIP2";
// The largest record a structure block may announce: the engine's widest
// field times its field limit, plus the deletion flag.
constexpr int64_t kMaxRecSize = int64_t(kDbfMaxFlds) * kDbfMaxFldLen + 1;

void Put16(char* p, uint16_t v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

uint16_t Get16(const char* p)
{
    return uint16_t(uint8_t(p[0]) | (uint8_t(p[1]) << 8));
}

void Put32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t Get32(const char* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(p[i])) << (8 * i);
    return v;
}

void PutFloat(char* p, float f)
{
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    Put32(p, v);
}

float GetFloat(const char* p)
{
    const uint32_t v = Get32(p);
    float f = 0;
    std::memcpy(&f, &v, 4);
    return f;
}

// A text field of n bytes: the text, NUL-padded, cut to n - 1 characters.
void PutText(char* p, const char* text, size_t n)
{
    std::memset(p, 0, n);
    std::memcpy(p, text, strnlen(text, n - 1));
}

void GetText(const char* p, char* text, size_t n)
{
    std::memcpy(text, p, n);
    text[n - 1] = 0;
}

// One 56-byte field descriptor.
void PutFldDes(const fld_des& f, char* p)
{
    std::memset(p, 0, kFldDesSize);
    std::memcpy(p + kFdName, f.name, sizeof f.name);
    p[kFdName + sizeof f.name - 1] = 0;
    p[kFdType] = f.fld_type;
    p[kFdDecPos] = char(f.dec_pos);
    Put32(p + kFdLen, uint32_t(f.fld_len));
    Put32(p + kFdWidth, uint32_t(f.width));
    Put32(p + kFdRecPos, uint32_t(f.rec_pos));
    std::memcpy(p + kFdValFmt, f.val_fmt, sizeof f.val_fmt);
    p[kFdValFmt + sizeof f.val_fmt - 1] = 0;
}

bool KnownFldType(char type)
{
    return type == CHARFLD || type == NUMFLD || type == DATEFLD || type == LOGICFLD || type == MEMOFLD;
}

char* Refuse(const char* expression, int line)
{
    AssertFailed(expression, kSrc, line);
    return nullptr;
}

// Field i of a structure being read, from its stored descriptor: only the
// name, type, width and decimals are taken.
bool TakeFldDes(dfile& d, int i, const char* p)
{
    if (std::memchr(p + kFdName, 0, 12) == nullptr)
        return Refuse("memchr(fld->name, 0, sizeof fld->name)", __LINE__), false;
    const char type = p[kFdType];
    const int32_t width = int32_t(Get32(p + kFdWidth));
    const int dec = int8_t(p[kFdDecPos]);
    if (!KnownFldType(type))
        return Refuse("fld->fld_type is a known field type", __LINE__), false;
    if (width < 1 || width > kDbfMaxFldLen)
        return Refuse("fld->width > 0 && fld->width <= MAXFLDLEN", __LINE__), false;
    if (dec < 0 || (dec > 0 && (type != NUMFLD || dec + 1 >= width)))
        return Refuse("fld->dec_pos fits fld->width", __LINE__), false;
    return dbfldtake(&d, i, p + kFdName, type, width, dec) == 0;
}

char* PutStruct(const dfile* dbf, char* clip_mem, int32_t* total)
{
    char tag[2];
    Put16(tag, dbf ? 1 : 0);
    if (!(clip_mem = cl_PutGet(CB_PUT, tag, clip_mem, 2, total)))
        return Refuse("clip_mem = cl_PutGet(PUT, (char *)&myTag, clip_mem, sizeof(myTag), total)", __LINE__);
    if (!dbf)
        return clip_mem;
    char image[kDbfImageSize] = {};
    Put32(image + kImgRecSize, dbf->rec_size);
    Put32(image + kImgNumFlds, dbf->num_flds);
    if (!(clip_mem = cl_PutGet(CB_PUT, image, clip_mem, kDbfImageSize, total)))
        return Refuse("clip_mem = cl_PutGet(PUT, (char *)*target, clip_mem, sizeof(dfile), total)", __LINE__);
    for (uint32_t i = 0; i <= dbf->num_flds; ++i) {
        char des[kFldDesSize];
        PutFldDes(dbf->fields[i], des);
        if (!(clip_mem = cl_PutGet(CB_PUT, des, clip_mem, kFldDesSize, total)))
            return Refuse("clip_mem = cl_PutGet(PUT, (char *)(*(*target)->fields)[i], clip_mem, sizeof(fld_des), "
                          "total)",
                          __LINE__);
    }
    return clip_mem;
}

char* GetStruct(std::unique_ptr<dfile>& target, char* clip_mem, int32_t* total)
{
    char tag[2];
    if (!(clip_mem = cl_PutGet(CB_GET, tag, clip_mem, 2, total)))
        return Refuse("clip_mem = cl_PutGet(GET, (char *)&myTag, clip_mem, sizeof(myTag), total)", __LINE__);
    if (Get16(tag) == 0)
        return Refuse("mode != GET || myTag", __LINE__);
    char image[kDbfImageSize];
    if (!(clip_mem = cl_PutGet(CB_GET, image, clip_mem, kDbfImageSize, total)))
        return Refuse("clip_mem = cl_PutGet(GET, (char *)*target, clip_mem, sizeof(dfile), total)", __LINE__);
    const int64_t numFlds = int32_t(Get32(image + kImgNumFlds));
    const int64_t recSize = int32_t(Get32(image + kImgRecSize));
    if (numFlds < 0 || numFlds > kDbfMaxFlds)
        return Refuse("(*target)->num_flds >= 0 && (*target)->num_flds <= MAXFLDS", __LINE__);
    if (recSize < 1 || recSize > kMaxRecSize)
        return Refuse("(*target)->rec_size > 0 && (*target)->rec_size <= MAXRECSIZE", __LINE__);
    if ((numFlds + 1) * kFldDesSize > *total)
        return Refuse("(num_flds + 1) * sizeof(fld_des) <= *total", __LINE__);
    auto dbf = std::make_unique<dfile>();
    std::snprintf(dbf->file_name, sizeof dbf->file_name, "%s", "<Clipboard Struct>");
    if (dbfalloc(dbf.get(), int(numFlds), int(recSize)) != 0)
        return Refuse("! dbfalloc(*target, (*target)->num_flds, (*target)->rec_size)", __LINE__);
    for (int i = 0; i <= int(numFlds); ++i) {
        char des[kFldDesSize];
        if (!(clip_mem = cl_PutGet(CB_GET, des, clip_mem, kFldDesSize, total)))
            return Refuse("clip_mem = cl_PutGet(GET, (char *)(*(*target)->fields)[i], clip_mem, sizeof(fld_des), "
                          "total)",
                          __LINE__);
        if (i > 0 && !TakeFldDes(*dbf, i, des))
            return nullptr;
    }
    if (int64_t(dbf->rec_size) != recSize)
        return Refuse("(*target)->rec_size == sum of the field widths + 1", __LINE__);
    target = std::move(dbf);
    return clip_mem;
}

} // namespace

char* cl_PutGet(int mode, char* data, char* clip_mem, int32_t len, int32_t* total)
{
    if (len < 0 || *total - len < 0) {
        InternalError("*total >= 0", *total - len, kSrc, __LINE__);
        return nullptr;
    }
    *total -= len;
    if (mode == CB_PUT)
        std::memcpy(clip_mem, data, size_t(len));
    else
        std::memcpy(data, clip_mem, size_t(len));
    return clip_mem + len;
}

void PutCopyHeader(const CBDataHeader& h, char* dst)
{
    std::memset(dst, 0, kCBHeaderSize);
    PutText(dst, h.FormatText, sizeof h.FormatText);
    Put32(dst + kHdrFormatNo, uint32_t(h.FormatNo));
    Put16(dst + kHdrMngrCount, h.MngrCount);
    for (int x = 0; x < kClipMaxMngrs; ++x) {
        Put32(dst + kHdrObjSize + 4 * x, uint32_t(h.ObjSize[size_t(x)]));
        Put16(dst + kHdrCopiedTypes + 2 * x, h.CopiedTypes[size_t(x)]);
        Put32(dst + kHdrSelectCount + 4 * x, uint32_t(h.SelectCount[size_t(x)]));
    }
    PutFloat(dst + kHdrBoxWorld, h.AWorldY);
    PutFloat(dst + kHdrBoxWorld + 4, h.AWorldX);
    PutFloat(dst + kHdrBoxWorld + 8, h.BWorldY);
    PutFloat(dst + kHdrBoxWorld + 12, h.BWorldX);
    Put16(dst + kHdrBoxView, uint16_t(h.BoxY2));
    Put16(dst + kHdrBoxView + 2, uint16_t(h.BoxX1));
    Put16(dst + kHdrBoxView + 4, uint16_t(h.BoxY1));
    Put16(dst + kHdrBoxView + 6, uint16_t(h.BoxX2));
    PutText(dst + kHdrSrcPath, h.SrcPath, sizeof h.SrcPath);
    dst[kHdrMedium] = h.Medium;
}

void GetCopyHeader(const char* src, CBDataHeader& h)
{
    GetText(src, h.FormatText, sizeof h.FormatText);
    h.FormatNo = int32_t(Get32(src + kHdrFormatNo));
    h.MngrCount = Get16(src + kHdrMngrCount);
    for (int x = 0; x < kClipMaxMngrs; ++x) {
        h.ObjSize[size_t(x)] = int32_t(Get32(src + kHdrObjSize + 4 * x));
        h.CopiedTypes[size_t(x)] = Get16(src + kHdrCopiedTypes + 2 * x);
        h.SelectCount[size_t(x)] = int32_t(Get32(src + kHdrSelectCount + 4 * x));
    }
    h.AWorldY = GetFloat(src + kHdrBoxWorld);
    h.AWorldX = GetFloat(src + kHdrBoxWorld + 4);
    h.BWorldY = GetFloat(src + kHdrBoxWorld + 8);
    h.BWorldX = GetFloat(src + kHdrBoxWorld + 12);
    h.BoxY2 = int16_t(Get16(src + kHdrBoxView));
    h.BoxX1 = int16_t(Get16(src + kHdrBoxView + 2));
    h.BoxY1 = int16_t(Get16(src + kHdrBoxView + 4));
    h.BoxX2 = int16_t(Get16(src + kHdrBoxView + 6));
    GetText(src + kHdrSrcPath, h.SrcPath, sizeof h.SrcPath);
    h.Medium = src[kHdrMedium];
}

void PutCurCBRec(const CurCBRec& rec, char* dst)
{
    std::memset(dst, 0, kCurCBRecSize);
    Put16(dst, rec.ObjNo);
    Put32(dst + 2, uint32_t(rec.ArrNo));
}

CurCBRec GetCurCBRec(const char* src)
{
    return CurCBRec{Get16(src), int32_t(Get32(src + 2))};
}

char* ReadWriteDbfHeader(int mode, std::unique_ptr<dfile>& target, char* clip_mem, int32_t* total)
{
    return mode == CB_PUT ? PutStruct(target.get(), clip_mem, total) : GetStruct(target, clip_mem, total);
}

int32_t DbfStructBlockSize(int32_t numFlds)
{
    return kDbfStructBase + kFldDesSize * numFlds;
}

int GetDbfStruct(CDbObj* theDB, dfile* dbfbuff)
{
    const dfile* dbf = theDB ? theDB->Dbf() : nullptr;
    if (!dbf || !dbf->HasFields() || !dbfbuff)
        return -1;
    return CopyMasterStruct(dbfbuff, dbf) == 0 ? 0 : -1;
}
