#include "SOURCE/conflists/UserList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <cstring>
#include <filesystem>

CUserList* gUserList = nullptr;
char gCurUserName[32] = {};
int gCurUserLevel = 0;

namespace {

constexpr int kTxtListName = 3741;
constexpr int kTxtFileName = 116;
constexpr int kTxtNotAUserList = 3742;
constexpr int kTxtNewerVersion = 2297;
constexpr int kTxtRead = 2678;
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
    if (Write) {
        TraceMsg(1, "CUserList: writing the user list: not available yet\n");
        return -1;
    }
    return CStructArrDlg::ReadWrite(Write, File, Version);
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

int ReadWriteUserList(int Write)
{
    if (Write != 0) {
        TraceMsg(1, "ReadWriteUserList: writing the user access list file: not available yet\n");
        return -1;
    }
    if (!gUserList)
        return -1;
    const std::filesystem::path Path = gApplSetup.CONFIGDir / GetStr1(kTxtFileName);
    std::error_code Ec;
    if (!std::filesystem::exists(Path, Ec))
        return 0;
    CBinFile File;
    if (!File.Open(Path, "rb"))
        return -1;
    char Header[kHeaderSize] = {};
    if (ReadWriteDataSwap(0, Header, 1, kHeaderSize, File, "User Access List", 0) != kHeaderSize) {
        MessageDlog(GetStr1(kTxtNotAUserList), Path.string().c_str());
        return -1;
    }
    if (std::memcmp(Header, kHeader, kHeaderCompared) != 0) {
        MessageDlog(GetStr1(kTxtNotAUserList), Path.string().c_str());
        return -1;
    }
    Header[kHeaderSize - 1] = '\0';
    const int32_t Version = VersionStrToInt(Header);
    if (Version > kOwnVersion) {
        MessageDlog(GetStr1(kTxtNewerVersion), Path.string().c_str());
        return -1;
    }
    if (gUserList->ReadWrite(0, File, Version) != 0)
        return -1;
    (void)File.Close();
    TraceMsg(1, "Benutzerliste %s erfolgreich aus \"%s\"\n", GetStr1(kTxtRead), Path.string().c_str());
    return 0;
}
