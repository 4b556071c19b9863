// The work blocks of one solver run: every block the calculation manager
// allocates is released when the run ends, also after a failed allocation
// or a fatal run-time error. A shadow gives a 0-based array of the work
// record a 1-based copy for the solver stages and copies it back.
#pragma once

#include "calc/CCALC/Bercom.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class BerWork {
public:
    BerWork() = default;
    BerWork(const BerWork&) = delete;
    BerWork& operator=(const BerWork&) = delete;
    ~BerWork() { FreeAll(); }

    // A zeroed block of n + 1 elements (element 0 unused by the stages), or
    // null after the allocation note of the site.
    template <class T>
    T* Alloc(int32_t n, int32_t site)
    {
        void* block = nullptr;
        if (bermalloc(&block, n, static_cast<int32_t>(sizeof(T)), site) != 0)
            return nullptr;
        mBlocks.push_back(block);
        return static_cast<T*>(block);
    }

    // A 1-based copy of src[0 .. n-1] (a null src gives a zeroed block);
    // Commit copies it back.
    template <class T>
    T* Shadow(T* src, int32_t n, int32_t site)
    {
        T* base = Alloc<T>(n, site);
        if (!base || !src)
            return base;
        std::copy(src, src + n, base + 1);
        mCommits.push_back([src, base, n] { std::copy(base + 1, base + 1 + n, src); });
        return base;
    }

    void Commit()
    {
        for (auto& commit : mCommits)
            commit();
        mCommits.clear();
    }

    void FreeAll()
    {
        for (void* block : mBlocks)
            berfree(block);
        mBlocks.clear();
        mCommits.clear();
    }

private:
    std::vector<void*> mBlocks;
    std::vector<std::function<void()>> mCommits;
};
