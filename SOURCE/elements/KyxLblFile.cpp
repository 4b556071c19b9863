// A label in the network's files: its record in the network graphic file
// (every layout from 1.x to the current one), its table record and its
// copy in the copy buffer (explicit fields, the text and the own font
// behind the object image).
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/elements/KyxLbl.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kTag = "CLblObj";
constexpr const char* kSrc = "KYXLBL";
// The packed block of versions before 2.4, its text and the fixed text of
// versions 2.4 to 2.x.
constexpr size_t kOldBlock = 46;
constexpr int32_t kOldText = 32;
// The in-memory size of a font record in the copy buffer.
constexpr unsigned kFontBytes = 60;
// Colour numbers run 0..15; a larger stored one reads as 0.
constexpr int kColors = 16;
constexpr uint32_t kUseFont = 1u << 5;

uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

float BitsFloat(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = uint8_t(v >> (8 * k));
}

// The 60-byte font record, field by field.
void PutFont(uint8_t* p, const LogFontRec& f)
{
    const int32_t ints[5] = {f.height, f.width, f.escapement, f.orientation, f.weight};
    for (int k = 0; k < 5; ++k)
        Put32(p + 4 * k, uint32_t(ints[k]));
    const uint8_t bytes[8] = {f.italic, f.underline, f.strikeOut, f.charSet,
                              f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily};
    std::memcpy(p + 20, bytes, 8);
    std::memcpy(p + 28, f.faceName, 32);
}

LogFontRec GetFont(const uint8_t* p)
{
    LogFontRec f;
    int32_t* ints[5] = {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight};
    for (int k = 0; k < 5; ++k)
        *ints[k] = int32_t(Get32(p + 4 * k));
    uint8_t* bytes[8] = {&f.italic, &f.underline, &f.strikeOut, &f.charSet,
                         &f.outPrecision, &f.clipPrecision, &f.quality, &f.pitchAndFamily};
    for (int k = 0; k < 8; ++k)
        *bytes[k] = p[20 + k];
    std::memcpy(f.faceName, p + 28, 32);
    f.faceName[31] = '\0';
    return f;
}

} // namespace

int CLblObj::ReadWrite(int write, CBinFile& file, int32_t v)
{
    std::vector<char> text(kLblMaxBuff, '\0');
    if (write)
        std::strncpy(text.data(), Text(), kLblMaxBuff - 1);
    if (VersionAtLeast(v, "3.0")) {
        int16_t align = int16_t(Align());
        if (ReadWriteNum(write, align, file, kTag) != 0)
            return -1;
        if (!write)
            SetAlign(align);
        if (CGroupSrvr::ReadWrite(write, file, v) != 0)
            return -1;
    }
    if (VersionAtLeast(v, "2.4")) {
        int16_t color = int16_t(ColorNo());
        int16_t technical = int16_t(IsTechnical());
        int16_t bold = int16_t(Bold());
        float size = mSize;
        if (ReadWriteNum(write, color, file, kTag) != 0 || ReadWriteNum(write, technical, file, kTag) != 0 ||
            ReadWriteNum(write, bold, file, kTag) != 0 || ReadWriteNum(write, size, file, kTag) != 0)
            return -1;
        if (mPos.ReadWrite(write, file, v) != 0)
            return -1;
        if (VersionAtLeast(v, "3.0")) {
            int16_t n = int16_t(std::min(std::strlen(text.data()) + 1, kLblMaxBuff));
            if (ReadWriteNum(write, n, file, kTag) != 0)
                return -1;
            if (n > int16_t(kLblMaxBuff) || n < 0)
                InternalError("i <= MAXBUFFLENGTH", n, kSrc, __LINE__);
            // Reading takes what the buffer holds and skips the rest of a
            // longer text, so that the next item is read from its place.
            if (::ReadWriteStr(write, file, kTag, text.data(), write ? n : int32_t(kLblMaxBuff), 1, 0, 0) != 0)
                return -1;
        } else if (::ReadWriteStr(write, file, kTag, text.data(), kOldText, 0, 0, 0) != 0) {
            return -1;
        }
        if (!write) {
            SetColorNo(color >= 0 && color < kColors ? color : 0);
            mLblFlags = (mLblFlags & ~1u) | (technical ? 1u : 0u);
            SetBold(bold);
            mSize = size;
        }
    } else {
        uint8_t block[kOldBlock] = {};
        if (write) {
            Put16(block, uint16_t((ColorNo() & 0xF) | (IsTechnical() << 4) | ((Bold() & 3) << 5)));
            Put32(block + 2, FloatBits(float(mPos.WorldX())));
            Put32(block + 6, FloatBits(float(mPos.WorldY())));
            Put32(block + 10, FloatBits(mSize));
            std::memcpy(block + 14, text.data(), kOldText);
        }
        if (ReadWriteData(write, block, 1, kOldBlock, file, kTag) != kOldBlock)
            return -1;
        if (!write) {
            const uint16_t flags = Get16(block);
            SetColorNo(flags & 0xF);
            mLblFlags = (mLblFlags & ~1u) | ((flags >> 4) & 1u);
            SetBold((flags >> 5) & 3);
            mPos.SetWorld(double(BitsFloat(Get32(block + 2))), double(BitsFloat(Get32(block + 6))));
            mSize = BitsFloat(Get32(block + 10));
            std::memcpy(text.data(), block + 14, kOldText);
            text[kOldText] = '\0';
        }
    }
    if (VersionAtLeast(v, "1.4")) {
        uint8_t own = uint8_t(HasOwnFont());
        if (ReadWriteData(write, &own, 1, 1, file, kTag) != 1)
            return -1;
        if (!VersionAtLeast(v, "3.0") || own) {
            LogFontRec font = write && mpLogFont ? *mpLogFont : (write ? DefaultLabelFont() : LogFontRec{});
            if (ReadWriteFontRec(write, file, kTag, font) != 0)
                return -1;
            if (!write && own)
                SetLogFont(&font);
        }
        if (!write)
            mLblFlags = own ? (mLblFlags | kUseFont) : (mLblFlags & ~kUseFont);
        int16_t rotation = mRotation;
        if (ReadWriteNum(write, rotation, file, kTag) != 0)
            return -1;
        mRotation = rotation;
    } else if (!write) {
        mLblFlags &= ~kUseFont;
        mRotation = 0;
    }
    if (!write) {
        if (!VersionAtLeast(v, "1.2"))
            mLblFlags &= ~1u;
        if (!VersionAtLeast(v, "1.3"))
            SetBold(0);
        if (ArrNo() == 0)
            mPos.SetWorld(0.0, 0.0);
        SetText(text.data());
        DropRect();
    }
    TraceMsg(2, "Label No %3ld; x = %f, y = %f, Color = %d, \"%s\"\n", long(ArrNo()), mPos.WorldX(), mPos.WorldY(),
             ColorNo(), Text());
    return 0;
}

int CLblObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!db)
        return -1;
    if (CFldRef* x = XFld(); x && YFld())
        mPos.ReadWriteRec(write, *db, *x, *YFld(), 0);
    CFldRef color("COLORNO");
    CFldRef bold("BOLD");
    CFldRef technical("USEFACH");
    CFldRef rotation("ROTATION");
    CFldRef line("CLIENTLINE");
    CFldRef size("SIZE");
    CFldRef useFont("USEFONT");
    int colorNo = ColorNo();
    db->ReadWriteIntFld(write, color, &colorNo);
    if (!write)
        SetColorNo(colorNo >= 0 && colorNo < kColors ? colorNo : 0);
    int boldValue = Bold();
    db->ReadWriteIntFld(write, bold, &boldValue);
    SetBold(boldValue);
    db->ReadWriteFlagBit(write, technical, &mLblFlags, 1u);
    int rot = mRotation;
    db->ReadWriteIntFld(write, rotation, &rot);
    mRotation = int16_t(rot);
    db->ReadWriteFlagBit(write, line, &mLblFlags, 1u << 11);
    db->ReadWriteFloatFld(write, size, &mSize);
    db->ReadWriteFlagBit(write, useFont, &mLblFlags, kUseFont);
    if (HasOwnFont()) {
        CFldRef face("FONTNAME");
        char name[kLblMaxBuff] = {};
        if (write)
            std::snprintf(name, sizeof name, "%.31s", LogFont().faceName);
        db->ReadWriteStrFld(write, face, name);
        if (!write) {
            LogFontRec font;
            std::snprintf(font.faceName, sizeof font.faceName, "%.31s", name);
            SetLogFont(&font);
        }
    }
    CFldRef textFld("TEXT");
    std::vector<char> text(kLblMaxBuff, '\0');
    if (write)
        std::strncpy(text.data(), Text(), kLblMaxBuff - 1);
    db->ReadWriteStrFld(write, textFld, text.data());
    if (!write) {
        SetText(text.data());
        DropRect();
    }
    // A table without the link's columns keeps no link; that is no failure.
    (void)mLink.ReadWriteObjRec(this, write, 1);
    return CGroupSrvr::ReadWriteRec(write, db);
}

void CLblObj::PutSnapshot(char* dst) const
{
    CGroupSrvr::PutSnapshot(dst);
    auto* p = reinterpret_cast<uint8_t*>(dst + CGroupSrvr::SnapshotSize());
    Put32(p, mLblFlags);
    Put16(p + 4, uint16_t(mRotation));
    Put32(p + 6, FloatBits(mSize));
}

void CLblObj::GetSnapshot(const char* src)
{
    CGroupSrvr::GetSnapshot(src);
    const auto* p = reinterpret_cast<const uint8_t*>(src + CGroupSrvr::SnapshotSize());
    mLblFlags = Get32(p);
    mRotation = int16_t(Get16(p + 4));
    mSize = BitsFloat(Get32(p + 6));
    DropRect();
}

namespace {

// The object image's size in the copy buffer.
unsigned ImageSize(const CLblObj& lbl, unsigned snapshot)
{
    const unsigned mngr = lbl.Manager() ? unsigned(lbl.Manager()->Size()) : 0;
    return std::max(mngr, snapshot);
}

} // namespace

unsigned CLblObj::GetCopySize() const
{
    return ImageSize(*this, SnapshotSize()) + unsigned(std::strlen(Text())) + 1 + (HasOwnFont() ? kFontBytes : 0);
}

int CLblObj::SaveToBuffer(char* dst, unsigned maxSize)
{
    if (HasDB())
        return CGroupSrvr::SaveToBuffer(dst, maxSize);
    if (GetCopySize() > maxSize) {
        AssertFailed("GetCopySize() <= MaxSize", kSrc, __LINE__);
        return -1;
    }
    if (CGroupSrvr::SaveToBuffer(dst, maxSize) != 0)
        return -1;
    const unsigned image = ImageSize(*this, SnapshotSize());
    const size_t n = std::strlen(Text()) + 1;
    std::memcpy(dst + image, Text(), n);
    if (HasOwnFont())
        PutFont(reinterpret_cast<uint8_t*>(dst + image + n), LogFont());
    return 0;
}

int CLblObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (CGroupSrvr::LoadFromBuffer(src, size) != 0)
        return -1;
    if (HasDB())
        return 0;
    const unsigned image = ImageSize(*this, SnapshotSize());
    if (image >= size) {
        AssertFailed("GetCopySize() <= Size", kSrc, __LINE__);
        SetText(nullptr);
        return -1;
    }
    const size_t n = strnlen(src + image, size - image);
    std::string text(src + image, n);
    SetText(text.c_str());
    mpLogFont.reset();
    if (HasOwnFont()) {
        if (image + n + 1 + kFontBytes > size) {
            AssertFailed("GetCopySize() <= Size", kSrc, __LINE__);
            mLblFlags &= ~kUseFont;
            return -1;
        }
        const LogFontRec font = GetFont(reinterpret_cast<const uint8_t*>(src + image + n + 1));
        SetLogFont(&font);
    }
    return 0;
}
