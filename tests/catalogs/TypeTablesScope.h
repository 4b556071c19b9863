// The catalogue tables of a test: the master directory (and, when asked,
// the temporary directory) moved into the test's scratch directory and the
// list of the nineteen table definitions built, all put back when the
// scope ends. Built while the application counts as not yet initialised,
// as at the program's start.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/catalogs/TypeTableList.h"

#include <filesystem>

namespace zlxtest {

class TypeTablesScope {
public:
    TypeTablesScope(const std::filesystem::path& scratch, bool withTemp)
        : mSavedMaster(gApplSetup.MASTERDir), mSavedTemp(gApplSetup.TEMPDir)
    {
        gApplSetup.MASTERDir = scratch / "Master";
        std::filesystem::create_directories(gApplSetup.MASTERDir);
        if (withTemp) {
            gApplSetup.TEMPDir = scratch / "tmp";
            std::filesystem::create_directories(gApplSetup.TEMPDir);
        }
        const int initFinished = gApplState.InitFinished;
        gApplState.InitFinished = 0;
        BuildTypeTableList();
        gApplState.InitFinished = initFinished;
    }
    ~TypeTablesScope()
    {
        DeleteTypeTableList();
        gApplSetup.MASTERDir = mSavedMaster;
        gApplSetup.TEMPDir = mSavedTemp;
    }
    TypeTablesScope(const TypeTablesScope&) = delete;
    TypeTablesScope& operator=(const TypeTablesScope&) = delete;

private:
    std::filesystem::path mSavedMaster;
    std::filesystem::path mSavedTemp;
};

} // namespace zlxtest
