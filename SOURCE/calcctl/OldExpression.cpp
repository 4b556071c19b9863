// Old-format expression texts: parsing and printing in the current syntax.
#include "SOURCE/calcctl/OldExpression.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtNoComparison = 3485;
constexpr int kTxtComparison = 3486;
constexpr int kTxtNoDot = 3487;
constexpr int kTxtNoObject = 3488;
constexpr int kTxtNotLoaded = 3489;
constexpr int kTxtNoField = 3490;
constexpr int kTxtFieldTooLong = 3836;
constexpr int kTxtNotNumeric = 5027;
constexpr int kTxtFirstComparison = 5800;
constexpr int kComparisons = 6;
constexpr size_t kMaxFieldName = 31;

constexpr const char* kOperatorWords[] = {"<### INVALID ###", "OR", "AND", "ELSE", "+", "-", "/", "*"};

bool IsAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

int Fail(std::string* error, int textNo, const char* arg)
{
    if (error) {
        char out[1024];
        std::snprintf(out, sizeof out, GetStr1(textNo), arg);
        *error = out;
    }
    return -1;
}

std::string Trimmed(std::string_view text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return std::string(text.substr(b, e - b));
}

// Without surrounding blanks and without any double quote.
std::string Bare(std::string_view text)
{
    std::string out;
    for (char c : Trimmed(text))
        if (c != '"')
            out += c;
    return out;
}

// The leftmost operator of text: its index and position, or index 0.
std::pair<int32_t, size_t> FindOldOperator(const std::string& text)
{
    std::pair<int32_t, size_t> best{0, 0};
    for (int32_t op = 1; op <= 7; ++op) {
        const char* word = kOperatorWords[op];
        const size_t len = std::strlen(word);
        for (const char* p = FindOutsideQuotes(text.c_str(), word, "\""); p;
             p = FindOutsideQuotes(p + 1, word, "\"")) {
            const size_t pos = static_cast<size_t>(p - text.c_str());
            // An operator at the start or reaching the end: none at all.
            if (pos == 0 || pos + len >= text.size())
                return {0, 0};
            if (IsAlnum(text[pos - 1]) || IsAlnum(text[pos + len]))
                continue;
            if (best.first == 0 || pos < best.second)
                best = {op, pos};
            break;
        }
    }
    return best;
}

// The longest comparison text in text from `from` (of equally long ones
// the leftmost): its index and position.
std::pair<int, size_t> FindComparison(const std::string& text, size_t from)
{
    int found = -1;
    size_t where = std::string::npos;
    size_t longest = 0;
    for (int i = 0; i < kComparisons; ++i) {
        const char* cmp = GetStr1(kTxtFirstComparison + i);
        const size_t len = std::strlen(cmp);
        const size_t pos = len ? text.find(cmp, from) : std::string::npos;
        if (pos != std::string::npos && (len > longest || (len == longest && pos < where))) {
            found = i;
            where = pos;
            longest = len;
        }
    }
    return {found, where};
}

CKyxObjArr* Manager(uint16_t typ)
{
    return gNetzMngr && typ > 0 && typ < gNetzMngr->mObjects.size() ? gNetzMngr->mObjects[typ] : nullptr;
}

int ParseOldReference(const std::string& text, CObjRef& obj, CFldRef& fld, std::string* error, const char* termText)
{
    const char* dot = FindOutsideQuotes(text.c_str(), ".", "\"");
    if (!dot)
        return Fail(error, kTxtNoDot, termText);
    const size_t at = static_cast<size_t>(dot - text.c_str());
    const std::string objPart = Bare(std::string_view(text).substr(0, at));
    if (obj.SetByID(objPart.c_str()) != 0) {
        // A node named in other letter case, as the rule variables find it.
        CGraficObjwDB* node = FindNodeAnyCase(objPart);
        if (!node)
            return Fail(error, kTxtNoObject, termText);
        obj.SetObj(node);
    }
    CKyxObjArr* mngr = Manager(obj.mTyp);
    if (!mngr || (obj.mTyp != OBJREF_NETPARAMS && !mngr->DataInMem()))
        return Fail(error, kTxtNotLoaded, mngr && mngr->Desc() ? mngr->Desc()->Name() : termText);
    std::string fieldPart = Bare(std::string_view(text).substr(at + 1));
    if (fieldPart.size() >= kMaxFieldName)
        return Fail(error, kTxtFieldTooLong, termText);
    UpperCaseCP1252(fieldPart.data());
    CKyxDbObj* db = mngr->HasDB() ? mngr->mDB : nullptr;
    int16_t no = db ? db->FldNo(fieldPart.c_str()) : 0;
    for (int16_t i = 1; db && no <= 0 && i <= db->FldCount(); ++i) {
        OneObjFld desc;
        if (db->FillFldDesc(i, &desc) == 0 && desc.Text[0] && strcasecmp(desc.Text, fieldPart.c_str()) == 0)
            no = i;
    }
    if (no <= 0)
        return Fail(error, kTxtNoField, termText);
    if (!db->FldIsNum(no, 0))
        return Fail(error, kTxtNotNumeric, termText);
    fld.Set(db->FldName(no), no);
    return 0;
}

int ParseOldTerm(OldExprTerm& term, const std::string& text, std::string* error, int withComparison)
{
    term.mValid = 0;
    const auto [cmp, at] = FindComparison(text, 0);
    std::string left = text;
    std::string right = text;
    const std::string quotedText = Trimmed(text);
    if (withComparison) {
        if (cmp < 0)
            return Fail(error, kTxtNoComparison, quotedText.c_str());
        const size_t end = at + std::strlen(GetStr1(kTxtFirstComparison + cmp));
        if (FindComparison(text, end).first >= 0)
            return Fail(error, kTxtComparison, quotedText.c_str());
        term.mCompIndex = cmp;
        term.mHasComparison = true;
        left = text.substr(0, at);
        right = text.substr(end);
    } else {
        term.mCompIndex = 0;
        if (cmp >= 0)
            return Fail(error, kTxtComparison, quotedText.c_str());
    }
    const std::string own = Trimmed(right);
    std::snprintf(term.mText, sizeof term.mText, "%s", own.c_str());
    std::string refError;
    if (ParseOldReference(own, term.mRightObj, term.mRightFld, &refError, term.mText) != 0) {
        term.mRightObj = CObjRef();
        std::string unquoted = own;
        if (unquoted.size() >= 2 && unquoted.front() == '"' && unquoted.back() == '"')
            unquoted = unquoted.substr(1, unquoted.size() - 2);
        std::snprintf(term.mText, sizeof term.mText, "%s", unquoted.c_str());
        const std::string bare = Bare(own);
        if (FindOutsideQuotes(own.c_str(), ".", "\"") && !IsNumeric(bare.c_str())) {
            if (error)
                *error = refError;
            return -1;
        }
    }
    const std::string leftText = Trimmed(left);
    if (ParseOldReference(leftText, term.mLeftObj, term.mLeftFld, error, term.mText) != 0) {
        term.mLeftObj = CObjRef();
        if (withComparison || !IsNumeric(Bare(leftText).c_str()))
            return -1;
        if (error)
            error->clear();
    }
    term.mValid = 1;
    return 0;
}

// The position of the ")" that closes the "(" at open, or npos.
size_t MatchingParen(const std::string& text, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

int ParseRest(OldExpression& expr, std::string rest, std::string* error, int withComparison)
{
    int32_t previous = 0;
    for (;;) {
        auto [op, pos] = FindOldOperator(rest);
        const size_t paren = rest.find('(');
        if (paren != std::string::npos && (op == 0 || paren < pos)) {
            const size_t close = MatchingParen(rest, paren);
            if (close == std::string::npos)
                return -1;
            OldExprEntry entry;
            entry.mOperator = previous;
            entry.mSub = std::make_unique<OldExpression>();
            if (ParseRest(*entry.mSub, rest.substr(paren + 1, close - paren - 1), error, withComparison) != 0)
                return -1;
            expr.mEntries.push_back(std::move(entry));
            rest = rest.substr(close + 1);
            std::tie(op, pos) = FindOldOperator(rest);
        } else {
            OldExprEntry entry;
            entry.mOperator = previous;
            entry.mTerm = std::make_unique<OldExprTerm>();
            if (ParseOldTerm(*entry.mTerm, op ? rest.substr(0, pos) : rest, error, withComparison) != 0)
                return -1;
            expr.mEntries.push_back(std::move(entry));
        }
        if (op == 0)
            return 0;
        rest = rest.substr(pos + std::strlen(kOperatorWords[op]));
        previous = op;
        if (IsBlankStr(rest.c_str()))
            return 0;
    }
}

std::string TermText(const OldExprTerm& term, bool& plain)
{
    char name[512];
    if (term.mLeftObj.Valid() && term.mLeftFld.FldFound() &&
        MakeVariableName(term.mLeftObj.mTyp, term.mLeftObj.mArrNo, term.mLeftFld.FldNo(), name, sizeof name)) {
        std::string out = name;
        if (term.mHasComparison) {
            std::string right = term.mText;
            char rightName[512];
            if (term.mRightObj.Valid() && term.mRightFld.FldFound() &&
                MakeVariableName(term.mRightObj.mTyp, term.mRightObj.mArrNo, term.mRightFld.FldNo(), rightName,
                                 sizeof rightName))
                right = rightName;
            out.append(" ").append(GetStr1(kTxtFirstComparison + term.mCompIndex)).append(" ").append(right);
        }
        return out;
    }
    plain = true;
    return term.mText;
}

int PrintInto(const OldExpression& expr, std::string& out)
{
    int plainTerms = 0;
    out.clear();
    bool first = true;
    for (const OldExprEntry& entry : expr.mEntries) {
        std::string text;
        if (entry.mTerm) {
            bool plain = false;
            text = TermText(*entry.mTerm, plain);
            plainTerms += plain ? 1 : 0;
        } else if (entry.mSub) {
            std::string inner;
            plainTerms += PrintInto(*entry.mSub, inner);
            text = "(" + inner + ")";
        }
        if (first)
            out = text;
        else
            out.append(" ").append(OldOperatorWord(entry.mOperator)).append(" ").append(text);
        first = false;
    }
    return plainTerms;
}

} // namespace

OldExprEntry::OldExprEntry(const OldExprEntry& other) : mOperator(other.mOperator)
{
    if (other.mTerm)
        mTerm = std::make_unique<OldExprTerm>(*other.mTerm);
    if (other.mSub)
        mSub = std::make_unique<OldExpression>(*other.mSub);
}

OldExprEntry& OldExprEntry::operator=(const OldExprEntry& other)
{
    if (this != &other) {
        OldExprEntry copy(other);
        *this = std::move(copy);
    }
    return *this;
}

OldExprEntry::~OldExprEntry() = default;

const char* OldOperatorWord(int32_t index)
{
    return index >= 1 && index <= 7 ? kOperatorWords[index] : kOperatorWords[0];
}

int ParseOldExpression(OldExpression& expr, const char* text, std::string* error, int withComparison)
{
    if (!text || std::strlen(text) >= EXPR_BUFF_SIZE) {
        AssertFailed("strlen(inText) < EXPR_BUFF_SIZE", __FILE__, __LINE__);
        return -1;
    }
    if (error)
        error->clear();
    expr.Clear();
    return ParseRest(expr, text, error, withComparison);
}

int PrintOldExpression(const OldExpression& expr, std::string& out)
{
    return PrintInto(expr, out);
}

void SetPressureDeviation(CDbObj* table)
{
    if (!table)
        return;
    const int16_t pmess = table->FldNo("PMESS");
    const int16_t dp = table->FldNo("DP");
    const int16_t prech = table->FldNo("PRECH");
    if (dp <= 0)
        return;
    const double measured = pmess > 0 ? table->GetDouble(pmess) : 0.0;
    if (measured == 0.0)
        table->PutText(dp, "");
    else if (prech > 0)
        table->PutDouble(dp, table->GetDouble(prech) - measured);
}
