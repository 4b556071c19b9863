// The IEEE 14-bus case of our generator as the main program hands it over:
// the exchange file QZVData.csv and the element library QZVwin.BIB in one
// folder.
#pragma once

#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zlxtest {

// True when both files were written.
inline bool Ieee14Schreiben(const std::filesystem::path& ordner)
{
    const std::filesystem::path daten = SourceDir() / "tests" / "data";
    const std::string erzeugen = "/usr/bin/python3 '" + (daten / "make_qzv_library.py").string() + "' '"
                                 + (ordner / "QZVwin.BIB").string() + "' && /usr/bin/python3 '"
                                 + (daten / "make_qzv_exchange.py").string() + "' ieee14 '"
                                 + (ordner / "QZVData.csv").string() + "'";
    return std::system(erzeugen.c_str()) == 0;
}

} // namespace zlxtest
