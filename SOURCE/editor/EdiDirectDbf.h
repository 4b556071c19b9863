// The one dBASE file the table editor shows beside the network's element
// tables: any DBF the user picks, a special table of the configuration or
// a catalogue table. It is held by the direct table (element type 17) and
// given up when another part of the program needs the same file.
#pragma once

#include <filesystem>

// Set while the direct table opens its file.
extern int gEdiOpeningDbf;

// Whether two table paths name the same file: both are looked up without
// regard to case and compared in their canonical form.
bool SameTablePath(const std::filesystem::path& a, const std::filesystem::path& b);
// The path of element type Typ's table: the open file's, else its file in
// the network's directory; empty without one.
std::filesystem::path MngrTablePath(int Typ);

// Opens Path in the direct table after closing the one open before: 0
// opened, 1 not readable, -1 not opened as a table (text 1630 with the
// path unless Quiet). A file that is an element table of the open network
// takes that table's field set-up.
int OpenDbfFile(const char* Path, int Quiet);
// CloseDbfInEdi, then closes every editor window of type 17.
void CloseDbfEdiWins();
// Closes the direct table when it holds the file at Path (status text
// 2207) with its editor windows: 1 when it did, else 0.
int ReleaseDbfByPath(const char* Path);
// Asks for a DBF file (text 1627) and opens it in the normal layout.
void AskOpenDbfInEdi();
