// The style list in the configuration files: the record size (int16, 1624
// when written, ignored when read), the check record and the count, then
// per style its type code (int16) and the style's own block. Reading
// replaces the list; a list of a file before 9.1 read after the start-up
// keeps the styles of the current list that the old form cannot hold.
#include "SOURCE/styles/StyleMngrFile.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kCtx = "CStyleMngr";
constexpr int16_t kRecSize = 1624;
// The style list's name for the user.
constexpr int kListNameText = 2183;
// Lists of files before 9.1 lack what the current list may hold.
constexpr int32_t kCarryBelow = 901;
// The type codes of the style kinds are 0 .. 14.
constexpr int16_t kLastKind = 14;
// "Invalid record in %s: the file is damaged."
constexpr int kTxtBadRecord = 2626;

bool NetworkLoaded()
{
    return gNetzMngr && gNetzMngr->NetName()[0];
}

// A style of the current list that an older file's list cannot carry:
// one of the element managers 12 to 14, or one using the alarm state 2 or
// the zero values that came with 9.0.
bool IsCarried(const CStyle& style)
{
    return (style.mMngrIndex >= 12 && style.mMngrIndex <= 14) ||
           (style.mFlags & (STYLE_ALARMSTATE2 | STYLE_ZEROVALUES));
}

} // namespace

int ReadStoredStyles(CBinFile& file, int32_t version, std::vector<std::unique_ptr<CStyle>>& styles)
{
    int16_t recSize = 0;
    int16_t count = 0;
    if (ReadWriteNum(0, recSize, file, kCtx) || ReadWriteDdrTag(0, file, kCtx) || ReadWriteNum(0, count, file, kCtx))
        return -1;
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        int16_t typ = 0;
        if (ReadWriteNum(0, typ, file, kCtx))
            return -1;
        // A kind no style has can only come from a damaged file.
        if (typ < 0 || typ > kLastKind) {
            BaseMessage(GetStr1(kTxtBadRecord), kCtx);
            file.Fail();
            return -1;
        }
        std::unique_ptr<CStyle> style = CStyleMngr::NewStyle(typ);
        if (!style) {
            AssertFailed("SetStyle(i, NewStyle(Attrib))", __FILE__, __LINE__);
            return -1;
        }
        if (style->ReadWrite(0, file, version))
            return -1;
        styles.push_back(std::move(style));
    }
    return 0;
}

int CStyleMngr::ReadWrite(int write, CBinFile& file, int32_t version)
{
    if (write) {
        int16_t recSize = kRecSize;
        int16_t count = int16_t(Count());
        if (ReadWriteNum(1, recSize, file, kCtx) || ReadWriteDdrTag(1, file, kCtx) ||
            ReadWriteNum(1, count, file, kCtx))
            return -1;
        for (const auto& style : mEntries) {
            int16_t typ = int16_t(style->Typ());
            if (ReadWriteNum(1, typ, file, kCtx) || style->ReadWrite(1, file, version))
                return -1;
        }
        return 0;
    }
    const bool started = gApplState.InitFinished != 0;
    std::unique_ptr<CStyleMngr> saved;
    if (started) {
        if (version < kCarryBelow)
            saved = MakeSaveData();
        DeactivateAll();
    }
    DeleteAll();
    std::vector<std::unique_ptr<CStyle>> read;
    const int result = ReadStoredStyles(file, version, read);
    // A damaged file leaves the styles read so far.
    for (auto& style : read)
        AppendStyle(std::move(style));
    if (result)
        return -1;
    if (saved && CarryOver(*saved))
        return -1;
    if (started) {
        RebuildActiveLists();
        (void)UpdateStyleMenu();
        if (NetworkLoaded())
            (void)UpdateFldStyles(0, 0, 0);
    }
    mStatesFromFile = 1;
    return 0;
}

int CStyleMngr::CarryOver(const CStyleMngr& saved)
{
    bool first = true;
    for (const auto& style : saved.mEntries) {
        if (!IsCarried(*style))
            continue;
        if (first) {
            std::unique_ptr<CStyle> gap = NewStyle(COLORSTYLE);
            if (!gap) {
                AssertFailed("SetStyle(Count() - 1, NewStyle(COLORSTYLE))", __FILE__, __LINE__);
                return -1;
            }
            gap->mName[0] = 0;
            AppendStyle(std::move(gap));
            first = false;
        }
        std::unique_ptr<CStyle> copy = NewStyle(style->Typ(), style.get());
        if (!copy) {
            AssertFailed("SetStyle(Count() - 1, NewStyle(mySaveData->Style(i)->Typ(), "
                         "(CDbFldStyle*)mySaveData->Style(i)))",
                         __FILE__, __LINE__);
            return -1;
        }
        AppendStyle(std::move(copy));
    }
    return 0;
}

int StyleCount()
{
    return gStyleMngr.Count();
}

int ReadWriteStyleList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    if (Write || Mode == 0)
        return gStyleMngr.ReadWrite(Write, File, Version);
    std::vector<std::unique_ptr<CStyle>> read;
    if (ReadStoredStyles(File, Version, read))
        return -1;
    if (Mode != 2)
        return 0;
    // Adding: the file's styles of names the list lacks are appended; text
    // 2799 tells that some names existed.
    bool existed = false;
    for (auto& style : read) {
        bool found = false;
        for (int i = 0; i < gStyleMngr.Count() && !found; ++i)
            found = std::strcmp(gStyleMngr.Name(i), style->mName) == 0;
        existed = existed || found;
        if (!found)
            gStyleMngr.AppendStyle(std::move(style));
    }
    if (existed) {
        char format[512];
        LoadResString(2799, format, sizeof format);
        char text[800];
        std::snprintf(text, sizeof text, format, GetStr1(kListNameText));
        BaseMessage("%s", text);
    }
    if (gApplState.InitFinished)
        (void)UpdateStyleMenu();
    return 0;
}
