// The worker jobs that read and write the network's tables, one job per
// element manager: the reader of a network being opened, the overlay
// reader that loads changed or newly shown types into an open network, and
// the writer that brings a table's changed field values back to its file.
// Readers of types that depend on other types wait until those types are
// in memory before they read.
#pragma once

#include "SOURCE/base/ZOLVEXThread.h"

#include <cstdint>

class CKyxDbObj;
class CKyxObjArr;

// Job states of a reader beside the pool's own: waiting for the types it
// depends on, and reading.
inline constexpr int DBREADER_WAITING = 1;
inline constexpr int DBREADER_READING = 2;
// How long a waiting reader sleeps between two looks at its dependencies.
inline constexpr int DBREADER_POLL_MS = 100;

// A job bound to one manager's table.
class CNetworkDBThread : public CZOLVEXThread {
public:
    explicit CNetworkDBThread(int16_t mngr);
    CNetworkDBThread(const CNetworkDBThread& other) = default;

    // The type's display name (the progress line lists the running jobs).
    const char* StatusText() const override;
    // 1 when the manager has a table with an open file.
    int CanRun() override;
    // The table's record count; 0 without table.
    int WorkCount() override;

    // The job's outcome once it has run: 0, or -1 when it ended early.
    int Result() const { return mResult; }

    int16_t mMngr;
    CKyxDbObj* mDB; // the array's table when it has one, else null; not owned

protected:
    // The element manager of mMngr, or null without network manager.
    CKyxObjArr* Mngr() const;
    int mResult = 0;
};

// Reads one type's table into its objects while a network is opened.
class CNetworkDBReader : public CNetworkDBThread {
public:
    explicit CNetworkDBReader(int16_t mngr) : CNetworkDBThread(mngr) {}
    CNetworkDBReader(const CNetworkDBReader& other) = default;

    CZOLVEXThread* Clone() const override { return new CNetworkDBReader(*this); }
    void Run() override;
    // The type has objects, is not read on the calling thread after the
    // pool (type flag 0x200) and has a table with an open file.
    int CanRun() override;
    // The record count when the array wants its objects loaded now.
    int WorkCount() override;
    // Whether this reader waits for dependency mngr: always.
    virtual int CanRead(int16_t mngr);

    // Waits until no dependency blocks: 0 (state reading), or -1 when the
    // pool was aborted meanwhile.
    int WaitForParents();
    // 1 when the pool runs the jobs one after another on one thread, where
    // waiting could never end.
    int RunsSingleThreaded() const;
    // 1 when dependency mngr keeps this reader waiting now.
    int Blocks(int16_t mngr);
};

// Loads a changed or newly shown type into an open network.
class CNetworkOverlayReader : public CNetworkDBReader {
public:
    explicit CNetworkOverlayReader(int16_t mngr) : CNetworkDBReader(mngr) {}
    CNetworkOverlayReader(const CNetworkOverlayReader& other) = default;

    CZOLVEXThread* Clone() const override { return new CNetworkOverlayReader(*this); }
    void Run() override;
    // The plain reader's test and CanRead of its own manager.
    int CanRun() override;
    // The table's record count; 0 without table.
    int WorkCount() override;
    // 0 for a type already in memory, and for one whose view options are
    // all off unless its array is marked as needed; else 1.
    int CanRead(int16_t mngr) override;
};

// Writes one type's changed field values back to its table's file.
class CNetworkDBWriter : public CNetworkDBThread {
public:
    explicit CNetworkDBWriter(int16_t mngr) : CNetworkDBThread(mngr) {}
    CNetworkDBWriter(const CNetworkDBWriter& other) = default;

    CZOLVEXThread* Clone() const override { return new CNetworkDBWriter(*this); }
    void Run() override;
    // The network manager's NeedsDBWrite for the manager.
    int CanRun() override;
};
