// CUserList: the users who may log in, each with a password check value and
// an access level, and the user access list file they are read from. So far
// the list, reading its file and the login of the start; the user dialogs
// and writing the file come with the user administration.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstdint>

// One user (66 bytes in memory and in the file).
struct UserRec {
    char Name[32];
    unsigned char Password[32]; // check value of the password
    int16_t Level;              // 1: administrator
};

class CUserList : public CStructArrDlg {
public:
    CUserList();
    const char* Name(int No) override;
    // Reads the list block of the file (version Version); the names are
    // kept in their stored form there and turned back into plain text.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;
};

extern CUserList* gUserList;
// The logged-in user and level (empty and 0 before any login).
extern char gCurUserName[32];
extern int gCurUserLevel;

// Reads (0) the user access list file of the configuration directory into
// gUserList. 0, also without file (the list keeps its entries); -1 for a
// file that is not a user list or of a newer version (with a message) or a
// failed read. Writing (1) is not built yet: traced, -1.
int ReadWriteUserList(int Write);
// The stored form of a name's characters and back (NUL stays NUL).
unsigned char EncodeUserNameChar(unsigned char c);
unsigned char DecodeUserNameChar(unsigned char c);
