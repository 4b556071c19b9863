// Repeated findings of one kind collected and reported once: one status
// message with the count and the names of the element types, and a second
// line naming the first object found.
#pragma once

#include <cstdint>
#include <string>

class CObjPtrCore;

class CMsgCollector {
public:
    // level is the message class (0x20000 note, 0x40000 warning, 0x80000
    // error), kind the log the message refers to; textNo the format, filled
    // with the count and the display names of elementType and elementType2
    // where they are set (0 for none).
    CMsgCollector(int textNo, int level, int kind, uint16_t elementType, uint16_t elementType2 = 0)
        : mKind(kind), mTextNo(textNo), mLevel(level), mElementType(elementType), mElementType2(elementType2)
    {
    }
    CMsgCollector(const CMsgCollector&) = delete;
    CMsgCollector& operator=(const CMsgCollector&) = delete;
    // Reports what is still collected.
    ~CMsgCollector() { (void)Report(); }

    // Counts object `number` of manager elementType; the first one is kept
    // and named by its manager's short name. 0.
    int Add(uint16_t elementType, int32_t number);
    // The same for an object whose type is named by the caller.
    void Add(const char* typeName, int32_t number);
    // Add with the iterator's manager and current object number.
    int AddCur(const CObjPtrCore& it);
    // A format of the collector's own instead of the text number's.
    void SetText(const char* format) { mText = format ? format : ""; }
    // Replaces every "<Param1>" of the message; taken literally, after the
    // format was filled.
    void SetParam(const char* param) { mParam = param ? param : ""; }
    // 0 when nothing was collected; else one status message with the
    // count, the type names and the first object, and the status list's
    // answer (1 when the user stopped). The count starts again at 0.
    int Report();
    int Count() const { return mCount; }
    // The message Report hands on, without handing it on.
    std::string Message() const;

private:
    std::string mText;
    std::string mParam;
    int mKind;
    int mTextNo;
    int mLevel;
    uint16_t mElementType;
    uint16_t mElementType2;
    uint16_t mFirstType = 0;
    std::string mFirstTypeName;
    int32_t mFirstNo = 0;
    int mCount = 0;
};
