// CUserList: the users who may log in, each with a password check value and
// an access level, and the user access list file they are kept in.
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
    // OK needs a user of level 1 (text 3747, the dialog stays: 1).
    int CloseDlog(int Button, int KeepSaveData) override;
    // Dialog 205 on the entry; 0.
    int EditEntry(int No) override;
    // Dialog 205 on the new entry, which goes again unless it ended with
    // OK (-1 then); the list is refilled.
    int EditNewEntry(int No, int Duplicate) override;
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;
};

extern CUserList* gUserList;
// The logged-in user and level (empty and 0 before any login): the one
// state of gApplSetup under the names the user list uses.
extern char (&gCurUserName)[32];
extern int& gCurUserLevel;

// Reads (0) the user access list file of the configuration directory into
// gUserList, or writes it (1). Reading gives 0, also without file (the list
// keeps its entries); -1 for a file that is not a user list, holds fewer
// users than it counts, is of a newer version (with a message) or fails to
// read. Writing an empty list leaves the file alone (0); otherwise the file
// goes through a temporary file, the one before is kept as USERS.OLD, and a
// failure (reported, -1) leaves the file as it was.
int ReadWriteUserList(int Write);
// True when the user access list file exists or its existence cannot be
// told (so that a damaged directory never counts as "no users").
bool UserListFileExists();
// The stored form of a name's characters and back (NUL stays NUL).
unsigned char EncodeUserNameChar(unsigned char c);
unsigned char DecodeUserNameChar(unsigned char c);
