// Writing the changed tables when a network closes without ever leaving a
// table half written: each changed table's file is copied beside it first,
// a table whose write failed gets its old file back once it is closed, and
// the user is told which tables were not saved and how many records they
// hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class CNetzManager;

// A changed table's file and the copy of it taken before the close wrote
// the table.
struct CTableBackup {
    uint16_t Typ = 0;
    std::filesystem::path File;
    std::filesystem::path Copy;
    // Set after the write: the table still holds changes the file lacks,
    // and how many records it holds.
    bool Unwritten = false;
    long Records = 0;
};

// Copies every changed table, then writes them all (WriteAllDB). When a
// copy cannot be made nothing is written, so that no table is changed
// without its old form at hand. Gives the copies, to be handed to
// RestoreUnwrittenTables after the tables were closed.
std::vector<CTableBackup> WriteTablesAtClose(CNetzManager& Netz);

// After the tables were closed: a table still holding unwritten changes
// gets its old file back and is named to the user with its record count;
// the other copies are removed.
void RestoreUnwrittenTables(const std::vector<CTableBackup>& Backups);
