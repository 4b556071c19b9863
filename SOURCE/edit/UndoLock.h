// The undo lock: while one exists, table writes are not recorded as undo
// events (opening a network, calculations and other bulk changes). Locks
// nest; when the outermost one ends, the header of every open element table
// is written, so that record counts on disk match the tables.
#pragma once

// Nesting count of the active locks; nothing is recorded while above 0.
extern int gUndoLockCount;

class CUndoLock {
public:
    // An active lock counts itself; an inactive one does nothing.
    explicit CUndoLock(bool active = true);
    ~CUndoLock();
    CUndoLock(const CUndoLock&) = delete;
    CUndoLock& operator=(const CUndoLock&) = delete;

private:
    bool mActive;
};

// 1 while any undo lock exists.
int IsUndoLocked();
