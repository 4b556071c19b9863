// The batch jobs of imports and exports: a list of named jobs (38-byte
// records), each owning the list of its steps (644-byte records) that its
// dialog 202 edits. The classes fix the lists' switches and sizes; the
// jobs' dialogs and runs come with the framework.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <memory>

inline constexpr int IMEXBATCH_REC_SIZE = 38;
inline constexpr int IMEXBATCHSTEP_REC_SIZE = 644;

class CImExBatchList : public CStructArrDlg {
public:
    CImExBatchList();
    // The steps of a job of this name.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
};

// The steps of one job.
class CImExBatchEntries : public CStructListAndEditDlg {
public:
    explicit CImExBatchEntries(const char* Name);
};
