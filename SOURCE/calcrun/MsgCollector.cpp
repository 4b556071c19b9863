// Collected status messages: the format is filled first and the parameter
// text put in afterwards, so that a "%" in a layer or object name stays a
// character and never becomes a conversion.
#include "SOURCE/calcrun/MsgCollector.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusMessages.h"

#include <cstdio>

namespace {

constexpr int kTxtFirstObject = 5014;
constexpr size_t kMaxFormat = 512;
constexpr const char* kParamMark = "<Param1>";

CKyxObjArr* Mngr(uint16_t type)
{
    return gNetzMngr && type >= 1 && type <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(type) : nullptr;
}

const char* DisplayName(uint16_t type)
{
    const CKyxObjArr* mngr = Mngr(type);
    const char* name = mngr ? mngr->Name() : nullptr;
    return name ? name : "";
}

std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement)
{
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size()))
        text.replace(at, pattern.size(), replacement);
    return text;
}

// The format filled with the count and the names of the types that are
// set; a type that is not set gives the empty name, so that a format that
// names more types than the collector has never reads past its arguments.
std::string Fill(const std::string& format, int count, uint16_t type1, uint16_t type2)
{
    char text[1024];
    std::snprintf(text, sizeof text, format.c_str(), count, DisplayName(type1), DisplayName(type2));
    return text;
}

} // namespace

int CMsgCollector::Add(uint16_t elementType, int32_t number)
{
    if (mCount++ == 0) {
        const CKyxObjArr* mngr = Mngr(elementType);
        const char* stem = mngr ? mngr->NameStem() : nullptr;
        mFirstType = elementType;
        mFirstTypeName = stem ? stem : "";
        mFirstNo = number;
    }
    return 0;
}

void CMsgCollector::Add(const char* typeName, int32_t number)
{
    if (mCount++ == 0) {
        mFirstType = 0;
        mFirstTypeName = typeName ? typeName : "";
        mFirstNo = number;
    }
}

int CMsgCollector::AddCur(const CObjPtrCore& it)
{
    return Add(it.mTyp, it.mArrNo);
}

std::string CMsgCollector::Message() const
{
    std::string format = mText.empty() ? std::string(GetStr1(mTextNo)) : mText;
    if (format.size() > kMaxFormat)
        format.resize(kMaxFormat);
    std::string message = Fill(format, mCount, mElementType, mElementType2);
    if (!mParam.empty())
        message = ReplaceAll(message, kParamMark, mParam);
    if (mFirstNo != 0 || !mFirstTypeName.empty()) {
        char first[512];
        std::snprintf(first, sizeof first, GetStr1(kTxtFirstObject), mFirstTypeName.c_str(), long(mFirstNo));
        message += "\n";
        message += first;
    }
    return message;
}

int CMsgCollector::Report()
{
    if (mCount == 0)
        return 0;
    const std::string message = Message();
    mCount = 0;
    return StatusLog2Msg(mLevel, mKind, "%s", message.c_str());
}
