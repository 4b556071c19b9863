// The working directory of a test moved into its scratch directory, where
// a test writes the gas load profiles' folder "TUMProf" with its federal
// states; when the scope ends the folder goes, the states are read again
// (none without the folder) and the old working directory comes back.
#pragma once

#include "SOURCE/loadprof/TumHolidays.h"

#include <filesystem>

namespace zlxtest {

class StatesFolderScope {
public:
    explicit StatesFolderScope(const std::filesystem::path& scratch) : mOld(std::filesystem::current_path())
    {
        std::filesystem::current_path(scratch);
    }
    ~StatesFolderScope()
    {
        std::filesystem::remove_all("TUMProf");
        LoadStatesAndHolidays(); // no folder: no states
        std::filesystem::current_path(mOld);
    }
    StatesFolderScope(const StatesFolderScope&) = delete;
    StatesFolderScope& operator=(const StatesFolderScope&) = delete;

private:
    std::filesystem::path mOld;
};

} // namespace zlxtest
