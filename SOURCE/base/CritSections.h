// The program-wide array of critical sections chosen by index: the trace
// file, the protocol files, dialogs shown from any thread, the worker pool's
// progress and the shared lists of the object model each have their index.
// Every section is recursive: a thread may enter a section it holds already
// and leaves it as often as it entered it.
#pragma once

// Number of sections; valid indices are 0 .. CRITICAL_SECTIONS_COUNT - 1.
inline constexpr int CRITICAL_SECTIONS_COUNT = 145;

// Indices with a fixed meaning.
inline constexpr int CRIT_SECT_MAPS = 0;      // shared ordered maps filled by workers
inline constexpr int CRIT_SECT_TRACE = 1;     // the trace file
inline constexpr int CRIT_SECT_PROTOCOL = 2;  // the protocol log files
inline constexpr int CRIT_SECT_DIALOGS = 3;   // dialogs from any thread, pool progress

// The sections exist from program load to its end; these two keep their
// place in start-up and exit and check that every section is free.
void InitCritSections();
void DeleteCritSections();

// Enters (leaves) section i. An index outside the array is an assertion and
// enters (leaves) nothing. Leaving a section this thread does not hold is
// an assertion too and leaves nothing.
void EnterCritSection(int i);
void LeaveCritSection(int i);

// Scoped hold of one section. With bit 1 of `flags` (CRIT_SECT_DEFERRED)
// the constructor enters nothing until Lock is called. The destructor leaves
// the section when it is held, also while an exception passes.
inline constexpr int CRIT_SECT_DEFERRED = 1;

class CCritSectLock {
public:
    explicit CCritSectLock(int index, int flags = 0);
    ~CCritSectLock();
    CCritSectLock(const CCritSectLock&) = delete;
    CCritSectLock& operator=(const CCritSectLock&) = delete;

    // Enters the section when released; a held lock reports "mReleased".
    void Lock();
    // Leaves the section when held; then the lock counts as released.
    void Unlock();
    bool IsReleased() const { return mReleased != 0; }

private:
    int mIndex;
    int mReleased = 0;
    int mFlags;
};
