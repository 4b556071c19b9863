#include "SOURCE/conflists/UserList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cstring>
#include <filesystem>
#include <fstream>

CUserList* gUserList = nullptr;
char (&gCurUserName)[32] = gApplSetup.CurrentUserName;
int& gCurUserLevel = gApplSetup.CurrentUserLevel;

namespace {

constexpr int kTxtListName = 3741;
constexpr int kTxtFileName = 116;
constexpr int kTxtNotAUserList = 3742;
constexpr int kTxtNewerVersion = 2297;
constexpr int kTxtRead = 2678;
constexpr int kTxtWritten = 2677;
constexpr int kTxtStatus = 3743;
constexpr int kTxtWriting = 2675;
constexpr int kTxtReading = 2676;
constexpr const char kOldFileName[] = "USERS.OLD";
constexpr int kHeaderSize = 36;
constexpr int kHeaderCompared = 30;
constexpr const char kHeader[] = "ZOLVEX(R)User Access List File V1.0";
constexpr int32_t kOwnVersion = 100;
// Shift of the stored form of the names over the bytes 1 to 255.
constexpr int kNameShift = 0x55;

static_assert(sizeof kHeader == kHeaderSize);

} // namespace

static_assert(sizeof(UserRec) == 66);

unsigned char EncodeUserNameChar(unsigned char c)
{
    return c == 0 ? 0 : static_cast<unsigned char>((c - 1 + kNameShift) % 255 + 1);
}

unsigned char DecodeUserNameChar(unsigned char c)
{
    return c == 0 ? 0 : static_cast<unsigned char>((c - 1 + 255 - kNameShift) % 255 + 1);
}

// No nested lists, no edit dialog, sorted, unique names, direct edit,
// a plain list box.
CUserList::CUserList() : CStructArrDlg(GetStr1(kTxtListName), 32, int(sizeof(UserRec)), 0, 0, 1, 1, 1, 0) {}

const char* CUserList::Name(int No)
{
    auto* Rec = static_cast<UserRec*>(Data(No));
    return Rec ? Rec->Name : "";
}

int CUserList::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    return CStructArrDlg::ReadWrite(Write, File, Version) != 0 ? -1 : 0;
}

// The name's first 31 characters go in their stored form, the rest of its
// field as in memory; the check value as it is, the level little-endian.
void CUserList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    const auto* Rec = static_cast<const UserRec*>(Data(No));
    std::memcpy(Bytes.data(), Rec->Name, sizeof Rec->Name);
    for (int i = 0; i < 31 && Rec->Name[i]; ++i)
        Bytes[size_t(i)] = EncodeUserNameChar(static_cast<unsigned char>(Rec->Name[i]));
    Bytes[31] = 0;
    std::memcpy(Bytes.data() + 32, Rec->Password, sizeof Rec->Password);
    Bytes[64] = static_cast<unsigned char>(Rec->Level & 0xFF);
    Bytes[65] = static_cast<unsigned char>((Rec->Level >> 8) & 0xFF);
}

// The name's first 31 characters come in their stored form; the password's
// check value and the level as they are (the level little-endian).
void CUserList::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    auto* Rec = static_cast<UserRec*>(Data(No));
    std::memcpy(Rec->Name, Bytes.data(), sizeof Rec->Name);
    for (int i = 0; i < 31 && Rec->Name[i]; ++i)
        Rec->Name[i] = char(DecodeUserNameChar(static_cast<unsigned char>(Rec->Name[i])));
    Rec->Name[31] = '\0';
    std::memcpy(Rec->Password, Bytes.data() + 32, sizeof Rec->Password);
    Rec->Level = int16_t(Bytes[64] | (Bytes[65] << 8));
}

namespace {

std::filesystem::path UserListPath()
{
    return gApplSetup.CONFIGDir / GetStr1(kTxtFileName);
}

// The count of a file's list must fit its size: 38 bytes and 66 per user.
bool CountFitsFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    unsigned char Count[2] = {};
    In.seekg(kHeaderSize);
    if (!In.read(reinterpret_cast<char*>(Count), 2))
        return false;
    std::error_code Ec;
    const auto Size = std::filesystem::file_size(Path, Ec);
    const auto Users = static_cast<uint16_t>(Count[0] | (Count[1] << 8));
    return !Ec && int16_t(Users) >= 0 && Size >= uintmax_t(kHeaderSize + 2) + uintmax_t(Users) * sizeof(UserRec);
}

int ReadUserList(const std::filesystem::path& Path)
{
    std::error_code Ec;
    if (!std::filesystem::exists(Path, Ec) && !Ec)
        return 0;
    // A file that is there but cannot be opened is said, since the login
    // then gives the lowest level.
    CBinFile File;
    if (!File.Open(Path, "rb")) {
        ReportFileError(nullptr, Path.string().c_str());
        return -1;
    }
    char Header[kHeaderSize] = {};
    if (ReadWriteDataSwap(0, Header, 1, kHeaderSize, File, "User Access List", 0) != kHeaderSize
        || std::memcmp(Header, kHeader, kHeaderCompared) != 0) {
        MessageDlog(GetStr1(kTxtNotAUserList), Path.string().c_str());
        return -1;
    }
    Header[kHeaderSize - 1] = '\0';
    if (VersionStrToInt(Header) > kOwnVersion) {
        MessageDlog(GetStr1(kTxtNewerVersion), Path.string().c_str());
        return -1;
    }
    if (!CountFitsFile(Path)) {
        MessageDlog(GetStr1(kTxtNotAUserList), Path.string().c_str());
        return -1;
    }
    StatusProgress(0, 0, 0, 0, GetStr1(kTxtStatus), GetStr2(kTxtReading));
    if (gUserList->ReadWrite(0, File, VersionStrToInt(Header)) != 0)
        return -1;
    (void)File.Close();
    TraceMsg(1, "Benutzerliste %s erfolgreich aus \"%s\"\n", GetStr1(kTxtRead), Path.string().c_str());
    return 0;
}

// Writes the list to a temporary file beside Path, keeps the file there so
// far as USERS.OLD and only then puts the new file in its place: a failure
// on the way leaves the old file as it was.
int WriteUserList(const std::filesystem::path& Path)
{
    if (gUserList->Count() == 0)
        return 0;
    const std::filesystem::path Temp = Path.string() + ".tmp";
    CBinFile File;
    if (!File.Open(Temp, "wb")) {
        ReportFileError(nullptr, Temp.string().c_str());
        return -1;
    }
    char Header[kHeaderSize] = {};
    std::memcpy(Header, kHeader, kHeaderSize);
    StatusProgress(0, 0, 0, 0, GetStr1(kTxtStatus), GetStr2(kTxtWriting));
    const bool Written = ReadWriteDataSwap(1, Header, 1, kHeaderSize, File, "User Access List", 0) == kHeaderSize
                         && gUserList->ReadWrite(1, File, kOwnVersion) == 0;
    std::error_code Ec;
    if (!Written || File.Close() != 0) {
        ReportFileError(nullptr, Temp.string().c_str());
        std::filesystem::remove(Temp, Ec);
        return -1;
    }
    if (std::filesystem::exists(Path, Ec))
        std::filesystem::copy_file(Path, Path.parent_path() / kOldFileName,
                                   std::filesystem::copy_options::overwrite_existing, Ec);
    if (!Ec)
        std::filesystem::rename(Temp, Path, Ec);
    if (Ec) {
        ReportFileError(Ec.message().c_str(), Path.string().c_str());
        std::filesystem::remove(Temp, Ec);
        return -1;
    }
    TraceMsg(1, "Benutzerliste %s erfolgreich aus \"%s\"\n", GetStr1(kTxtWritten), Path.string().c_str());
    return 0;
}

} // namespace

int ReadWriteUserList(int Write)
{
    if (!gUserList || (Write != 0 && Write != 1))
        return -1;
    const std::filesystem::path Path = UserListPath();
    return Write ? WriteUserList(Path) : ReadUserList(Path);
}

bool UserListFileExists()
{
    std::error_code Ec;
    return std::filesystem::exists(UserListPath(), Ec) || Ec;
}
