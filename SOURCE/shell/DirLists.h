// The sorted name lists that file, directory and table-value choosers show:
// the files and subdirectories of a directory, and one line per record of a
// DBF table. One list exists at a time; its buffers live until FreeDirList.
#pragma once

// The files of a directory matching the patterns, with `withDirs` also its
// subdirectories as "<name>" (without "<.>") and the file trees as "[/]" at
// the end. `path` may end in a name pattern after its last "/"; an empty or
// blank `namePattern` takes that one. The directory becomes current. Gives
// the number of entries and the null-terminated list in `out`, or -1.
int GetDirList(char*** out, const char* path, const char* typePattern, const char* namePattern, int withDirs);
// One line per record from firstRec to lastRec (negative: the last) of the
// table `file` (taken in CONFIGDir without a "/"): field firstField, left
// aligned to its width when secondField is used, firstSep, secondField
// aligned likewise when thirdField is used, secondSep, thirdField. A field
// number 0 leaves its text empty. Gives the number of lines and the
// null-terminated list in `out`; -1 for a table that cannot be opened, has
// no records, or has 32767 records or more (text 1310).
int GetDbfList(char*** out, const char* file, long firstRec, long lastRec, int firstField, int secondField,
               int thirdField, const char* firstSep, const char* secondSep, int sorted);
// Frees the buffers of the last list.
void FreeDirList();
// The order of both lists: case-insensitive, byte by byte ("<" after the
// digits and before the letters).
int CompareListItems(const char* a, const char* b);
