// The text a stored value shows: the field's content list when one knows
// the value, else the rule of a well-known field (switch states, import
// and paste marks, layers, element types, measuring-point and pipe states,
// object references).
#include "SOURCE/editor/FldRules.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/tables/CFldMap.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int kTxtSwitchOn = 3391;
constexpr int kTxtSwitchOff = 3392;
constexpr int kTxtPasteState = 6700;
constexpr int kTxtImexState = 6800;
constexpr int kTxtRemoteStat = 7100;
constexpr int kTxtZlxStatus = 7200;
constexpr int kTxtVoskStatus = 4280;
constexpr int kTxtCalcBad = 4320;

// Text no into text when it exists; whether it did.
bool PutText(int no, char* text)
{
    if (!ResStrExists(no))
        return false;
    LoadResString(no, text, FLDCONTENT_TEXTSIZE);
    return true;
}

// The text base + position of the first character among keys.
bool KeyText(int base, std::string_view keys, char* text)
{
    const size_t pos = *text ? keys.find(*text) : std::string_view::npos;
    return pos != std::string_view::npos && PutText(base + int(pos), text);
}

// The text base + position of the value among values; 0 is "OK".
template <size_t N>
bool StatusText(int base, const std::array<long, N>& values, char* text)
{
    const long v = std::atol(text);
    if (v == 0) {
        std::snprintf(text, FLDCONTENT_TEXTSIZE, "OK");
        return true;
    }
    for (size_t i = 0; i < N; ++i)
        if (values[i] == v)
            return PutText(base + int(i), text);
    return false;
}

// The description of the object the record's reference (alt 0 the first,
// 1 the second) names, or of the object with the text as its identifier.
bool ReferenceText(CKyxObjArr* mngr, CKyxDbObj* db, int32_t rec, int alt, char* text)
{
    if (IsBlankText(text))
        return true;
    CClientID id;
    if (rec >= 0) {
        if (db->ReadRec(rec) < 0 || id.ReadWriteRec(db, mngr->mFldMap.get(), 0, alt) != 0)
            return true;
    } else if (CGraficObjwDB* obj = FindObjByZOLVEXID(text)) {
        id.SetObj(obj);
    } else {
        return true;
    }
    char desc[FLDCONTENT_TEXTSIZE] = {};
    if (id.Description(desc, sizeof desc) && *desc)
        std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", desc);
    return true;
}

bool TypeNameText(char* text)
{
    const long n = std::atol(text);
    if (!gElementMngr || n < 1 || n >= gElementMngr->Count())
        return false;
    char name[FLDCONTENT_TEXTSIZE] = {};
    TypeCaption(int(n), name);
    std::snprintf(text, FLDCONTENT_TEXTSIZE, "%s", name);
    return true;
}

// The rules of the well-known fields.
bool WellKnownText(int type, int32_t rec, int16_t fld, char* text)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    CKyxDbObj* db = EdiTableOf(type);
    if (!mngr || !db || !mngr->mFldMap)
        return false;
    CFldMap& map = *mngr->mFldMap;
    const auto is = [&](int entry) { return map.Get(entry).GetFldNoInDB(db) == fld; };
    const char* name = db->FldName(fld);
    const std::string_view fldName = name ? name : "";
    if (is(CFldMap::kSwitch1) || is(CFldMap::kSwitch2)) {
        (void)PutText(CDbObj::IsTrueChar(text[0]) ? kTxtSwitchOn : kTxtSwitchOff, text);
        return false;
    }
    if (is(CFldMap::kPasteState))
        return KeyText(kTxtPasteState, "IUDN", text);
    if (is(CFldMap::kImexState))
        return KeyText(kTxtImexState, "IMU", text);
    if (is(CFldMap::kLayer))
        return ProjectIdToTitle(text) == 1;
    if (is(CFldMap::kClientTyp) || is(CFldMap::kClient2Typ))
        return TypeNameText(text);
    if (type == MEASUREPOINTSMNGR && fldName == "REMOTESTAT")
        return StatusText(kTxtRemoteStat, std::array<long, 3>{1, 16364, 32768}, text);
    if (type == MEASUREPOINTSMNGR && fldName == "ZLXSTATUS")
        return StatusText(kTxtZlxStatus, std::array<long, 6>{1, 2, 4, 8, 16, 32}, text);
    if (type == LEIMNGR && fldName == "VOSKSTATUS")
        return PutText(kTxtVoskStatus + int(std::atol(text)) - 1, text);
    if (is(CFldMap::kCalcBad))
        return !IsBlankText(text) && PutText(kTxtCalcBad + int(std::atol(text)), text);
    if (is(CFldMap::kClientID))
        return ReferenceText(mngr, db, rec, 0, text);
    if (is(CFldMap::kClient2ID))
        return ReferenceText(mngr, db, rec, 1, text);
    return false;
}

} // namespace

bool FldValueToText(int type, int32_t rec, int16_t fld, char* text)
{
    if (CFldContentSelList* list = FindContentList(type, rec + 1, fld, 0, nullptr);
        list && list->ToText(type, fld, rec + 1, text))
        return true;
    return WellKnownText(type, rec, fld, text);
}
