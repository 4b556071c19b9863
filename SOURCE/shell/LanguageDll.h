// Choice of the language library at start: LangDll.INI beside the program
// names it, the German library ZLXRESDE is the default and the fallback.
// A library is a language bundle directory below the bundle root; its
// version text must equal the program's.
#pragma once

#include <string>

namespace res {
class Bundle;
}

// Path of the language library in use, upper-cased once chosen.
extern std::string gResourceFile;

// Chooses and loads the language library and sets gResourceLib and
// gLanguage. Gives 0 to continue, non-zero when the program must end.
int SelectLanguageDll();
// Releases the language library at the end of the program; texts by
// number are then no longer available.
void FreeLanguageDll();

// The language index of a library path: 0 German, 1 English, 2 Polish,
// 3 Chinese, 4 Russian, 5 other.
int LanguageOfLibrary(const std::string& upperPath);
