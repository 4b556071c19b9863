// Finding master tables in the medium subdirectories of the master
// directories.
#include "SOURCE/netmodel/MediaMaster.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/os/Files.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSrc = "KYXMEDIA";
constexpr int kTxtNoMaster = 2637;
// File flag: the type's master table lies in the configuration or master
// directory itself, outside the medium subdirectories.
constexpr uint32_t kMasterOutsideMedia = 0x10000000;

const MediumDef* FindDef(char Letter)
{
    return gMediaList ? gMediaList->Get(Letter, 1) : nullptr;
}

void ToUpper(char* Text)
{
    for (; *Text; ++Text)
        *Text = char(std::toupper(static_cast<unsigned char>(*Text)));
}

// The file Name in Dir, found whatever its case on disk.
bool FindIn(const fs::path& Dir, const char* Name, std::string& Out)
{
    const auto Found = os::FindFileNoCase(Dir, Name);
    if (!Found || !fs::is_regular_file(*Found))
        return false;
    Out = Found->string();
    return true;
}

bool FindInSubDir(const fs::path& Base, const char* Sub, const char* Name, std::string& Out)
{
    fs::path Dir;
    return !Base.empty() && MakeSubDir(Base, Sub, &Dir, 1, 1) == 0 && FindIn(Dir, Name, Out);
}

} // namespace

fs::path* GetMediumDir(const fs::path* Base, fs::path& Out, char Letter)
{
    if (!Base) {
        AssertFailed("MasterDir", kSrc, __LINE__);
        return nullptr;
    }
    Out = *Base;
    const char* Sub = "DEFAULT";
    if (Letter != 0 && Letter != '*') {
        const MediumDef* d = FindDef(Letter);
        if (!d)
            return nullptr;
        Sub = d->Key;
    }
    return MakeSubDir(*Base, Sub, &Out, 1, 1) == 0 ? &Out : nullptr;
}

const char* FindMediumMasterFile(char Letter, char* FileName, std::string& Out, int UseDefault)
{
    Out.clear();
    const MediumDef* d = FindDef(Letter);
    if (!d || !FileName)
        return nullptr;
    ToUpper(FileName);
    const bool Found = FindInSubDir(gApplSetup.USERMASTERDir, d->Key, FileName, Out) ||
                       FindInSubDir(gApplSetup.MASTERDir, d->Key, FileName, Out) ||
                       (UseDefault && (FindInSubDir(gApplSetup.USERMASTERDir, "DEFAULT", FileName, Out) ||
                                       FindInSubDir(gApplSetup.MASTERDir, "DEFAULT", FileName, Out)));
    if (!Found) {
        Out.clear();
        return nullptr;
    }
    return Out.c_str();
}

std::string& SearchMasterFile(char Letter, uint16_t Typ, std::string& Out)
{
    CElementDesc* Desc = GetElementDesc(Typ);
    const char* Master = Desc->Master();
    if (!Master) {
        AssertFailed("GetElementDesc(Typ)->Master()", kSrc, __LINE__);
        return Out;
    }
    if (!*Master) {
        AssertFailed("*GetElementDesc(Typ)->Master()", kSrc, __LINE__);
        return Out;
    }
    char Name[64];
    std::snprintf(Name, sizeof Name, "%s", Master);
    const CFileDesc* File = Desc->FileDesc();
    if (File && (File->mFlags & kMasterOutsideMedia) &&
        (FindIn(gApplSetup.CONFIGDir, Name, Out) || FindIn(gApplSetup.MASTERDir, Name, Out)))
        return Out;
    if (FindMediumMasterFile(Letter, Name, Out, Typ != GENMNGR))
        return Out;
    Out.clear();
    if (FindDef(Letter) && !IsTypeUnusedInMedium(Typ, Letter))
        MessageDlog(GetStr1(kTxtNoMaster), Desc->Name(), GetMediumName(Letter));
    return Out;
}

int MediumFileExists(const fs::path* Base, char Letter, const char* FileName, std::string& Out)
{
    Out.clear();
    fs::path Dir;
    if (!GetMediumDir(Base, Dir, Letter) || !FileName)
        return 0;
    char Name[256];
    std::snprintf(Name, sizeof Name, "%s", FileName);
    ToUpper(Name);
    char Path[512];
    Out = BuildPath(Name, Dir, Path, sizeof Path);
    return FindIn(Dir, Name, Out) ? 1 : 0;
}

int MediumMasterExists(const fs::path* Base, char Letter, uint16_t Typ, std::string& Out)
{
    return MediumFileExists(Base, Letter, GetElementDesc(Typ)->Master(), Out);
}

const char* BaseMediumMasterKey(char Letter)
{
    char Base = Letter;
    if (IsGasMedium(Letter))
        Base = 'G';
    else if (IsWaterMedium(Letter))
        Base = 'W';
    else if (IsThermalMedium(Letter))
        Base = 'F';
    else if (IsCoolingMedium(Letter))
        Base = 'C';
    else if (IsElectricMedium(Letter))
        Base = 'E';
    const MediumDef* d = FindDef(Base);
    return d ? d->Key : "";
}
