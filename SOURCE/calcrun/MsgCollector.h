// Repeated findings of one kind collected and reported once with their
// count and the first object.
#pragma once

#include <cstdint>
#include <string>

class CMsgCollector {
public:
    // The element type is the callers' note of what they collect; each
    // Add names the type of its object.
    CMsgCollector(int textNo, int kind, int level, uint16_t /*elementType*/)
        : mTextNo(textNo), mKind(kind), mLevel(level)
    {
    }
    CMsgCollector(const CMsgCollector&) = delete;
    CMsgCollector& operator=(const CMsgCollector&) = delete;
    // Reports what is still collected.
    ~CMsgCollector() { (void)Report(); }

    // Counts one more object; the first one is kept.
    void Add(const char* typeName, int32_t number);
    // 0 when nothing was collected; else one status-list line with the
    // text, the count and the first object, and the answer of the status
    // list. The collection is emptied.
    int Report();
    int Count() const { return mCount; }

private:
    int mTextNo;
    int mKind;
    int mLevel;
    std::string mFirstType;
    int32_t mFirstNo = 0;
    int mCount = 0;
};
