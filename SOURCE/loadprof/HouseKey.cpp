// The house key of houses and meters: the house number split into number
// and suffix, the numeric checks of the key parts and the key written into
// the HAUSID column.
#include "SOURCE/loadprof/HouseKey.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

AssignOptions gAssignOptions;
uint32_t gHouseKeyWarnings = 1;

namespace {

constexpr int kHouseTyp = 8;
constexpr int kMeterTyp = 36;
constexpr const char* kSrc = "..\\SOURCE\\HOUSEKEY";
constexpr int kTxtBigHouseNo = 7790;

// The name of element type `type` in messages ("" without a network).
const char* TypName(int type)
{
    if (!gNetzMngr)
        return "";
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(type));
    return mngr ? mngr->Name() : "";
}

void CopyText(char* dst, size_t size, const char* src)
{
    if (size == 0)
        return;
    std::snprintf(dst, size, "%s", src);
}

std::string Trimmed(const char* text)
{
    const char* begin = text;
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    return std::string(begin, end);
}

// A key part read as its leading unsigned integer (0 without digits).
unsigned long long PartValue(const char* text)
{
    return std::strtoull(Trimmed(text).c_str(), nullptr, 10);
}

} // namespace

int TeilHaus(int type, int32_t recNo, char* houseNo, char* suffix, size_t suffixSize)
{
    if (!suffix || suffixSize == 0) {
        AssertFailed("TeilHaus", kSrc, __LINE__);
        return -1;
    }
    char* letter = houseNo;
    while (*letter && !std::isalpha(static_cast<unsigned char>(*letter)))
        ++letter;
    if (!*letter)
        return 0;
    const std::string tail = Trimmed(letter);
    const std::string given = Trimmed(suffix);
    if (given.empty() || strcasecmp(given.c_str(), tail.c_str()) == 0) {
        CopyText(suffix, suffixSize, tail.c_str());
        *letter = 0;
        TrimBlanks(houseNo);
        return 1;
    }
    if (!(gHouseKeyWarnings & HKWARN_SUFFIX)) {
        BaseMessage(GetStr1(3118), TypName(type), int(recNo + 1));
        gHouseKeyWarnings |= HKWARN_SUFFIX;
    }
    return 1;
}

int CheckNumericKeyPart(int type, int32_t recNo, const char* text)
{
    if (gHouseKeyWarnings & HKWARN_NUMERIC)
        return 0;
    if (IsNumeric(Trimmed(text).c_str()))
        return 1;
    BaseMessage(GetStr1(2984), TypName(type), int(recNo + 1));
    gHouseKeyWarnings |= HKWARN_NUMERIC;
    return 0;
}

void BuildHouseKey(int type, int32_t recNo, char* out, size_t outSize, const char* streetNo, char* houseNo,
                   char* suffix, size_t suffixSize, int check)
{
    if (suffix)
        TeilHaus(type, recNo, houseNo, suffix, suffixSize);
    const bool streetNum = gOptnVer.StraNoIsNum != 0;
    const bool houseNum = gOptnVer.HausNoIsNum != 0;
    if (check) {
        if (streetNum)
            CheckNumericKeyPart(type, recNo, streetNo);
        if (houseNum)
            CheckNumericKeyPart(type, recNo, houseNo);
    }
    std::string key;
    if (streetNum && houseNum) {
        // The stored keys keep the formula; a house number that reaches into
        // the street part is reported once per run.
        if (PartValue(houseNo) >= 10000 && !(gHouseKeyWarnings & HKWARN_BIGHOUSENO)) {
            BaseMessage(GetStr1(kTxtBigHouseNo), TypName(type), int(recNo + 1), Trimmed(houseNo).c_str());
            gHouseKeyWarnings |= HKWARN_BIGHOUSENO;
        }
        key = std::to_string(PartValue(streetNo) * 10000ULL + PartValue(houseNo));
    } else {
        const std::string street = streetNum ? std::to_string(PartValue(streetNo)) : Trimmed(streetNo);
        const std::string house = houseNum ? std::to_string(PartValue(houseNo)) : Trimmed(houseNo);
        key = street + "|" + house;
    }
    if (suffix) {
        for (char* c = suffix; *c; ++c)
            *c = char(std::toupper(static_cast<unsigned char>(*c)));
        key += suffix;
    }
    CopyText(out, outSize, key.c_str());
}

int UpdateHouseKeyOfRec(int type, CDbObj* table)
{
    if (type != kHouseTyp && type != kMeterTyp) {
        InternalErrorNo(type, kSrc, __LINE__);
        return -1;
    }
    if (!table || !table->HasFile())
        return -1;
    CFldRef keyFld("HAUSID");
    CFldRef streetFld("STRANUM");
    CFldRef houseFld("HAUSNUM");
    CFldRef suffixFld("HAUSNOZUS");
    char key[256] = {};
    table->ReadWriteStrFld(0, keyFld, key);
    if (gOptnVer.KeepExistingHausIDs && !Trimmed(key).empty())
        return 0;
    char street[256] = {};
    table->ReadWriteStrFld(0, streetFld, street);
    if (Trimmed(street).empty())
        return -1;
    char house[256] = {};
    char suffix[256] = {};
    table->ReadWriteStrFld(0, houseFld, house);
    table->ReadWriteStrFld(0, suffixFld, suffix);
    BuildHouseKey(type, table->CurRec(), key, sizeof key, street, house, suffix, sizeof suffix, 1);
    if (!keyFld.GetFldNoInDB(table))
        return -1;
    table->ReadWriteStrFld(1, keyFld, key);
    return table->Flush() < 0 ? -1 : 0;
}

int UpdateHouseKeyOfRecNo(int type, int32_t recNo)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    CDbObj* table = mngr ? mngr->DB() : nullptr;
    if (!table || !table->HasFile() || recNo < 0 || recNo >= table->RecCount())
        return -1;
    // A positive result only says that the record before was written first.
    if (table->ReadRec(recNo) < 0)
        return -1;
    return UpdateHouseKeyOfRec(type, table);
}

int UpdateHouseKeyOfObj(CGraficObjwDB* obj, int quiet)
{
    if (!obj)
        return -1;
    const int result = UpdateHouseKeyOfRecNo(obj->MngrIndex(), obj->RecNo());
    if (result != 0 && !quiet) {
        char name[256] = {};
        obj->GetName(name);
        BaseMessage(GetStr1(2774), name);
    }
    return result;
}

void WriteFlapRuleState(CHysObj* hys, int shut)
{
    if (!hys)
        return;
    if (shut)
        hys->mRuleState |= 1u;
    else
        hys->mRuleState &= ~1u;
}
