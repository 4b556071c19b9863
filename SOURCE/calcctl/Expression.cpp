// The expression compiler: a recursive-descent parser over the CP1252 bytes
// of the text that emits the byte code in post-order (reverse Polish).
// Numbers are read by Boost Spirit's standard real parser. The nesting of
// the text and the stack the code needs are bounded, so that neither this
// parser nor the machine's fixed stack can be overrun by a long text.
#include "SOURCE/calcctl/Expression.h"

#include <boost/spirit/include/qi_parse.hpp>
#include <boost/spirit/include/qi_real.hpp>

#include <bit>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// Each level of parentheses, function calls or unary operators costs this
// parser a few frames of the thread's stack; a rule text needs far fewer.
constexpr int kMaxNesting = 1000;

struct FunctionDef {
    const char* name;
    int32_t arity;
};

// Registered in this order; the position is the function number.
constexpr FunctionDef kFunctions[] = {{"ABS", 1}, {"POW", 2},  {"SQRT", 1}, {"MIN", 2},  {"MAX", 2},
                                      {"LOG", 1}, {"LOG10", 1}, {"SIN", 1},  {"ASIN", 1}, {"COS", 1},
                                      {"ACOS", 1}, {"TAN", 1},  {"ATAN", 1}};

bool IsBlank(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0;
}

bool IsAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xB2 || c == 0xB3 ||
           c == 0xB9 || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsIdentChar(unsigned char c)
{
    return IsAlnum(c) || c == 0xA7 || c == '_' || c == '.' || c == '-';
}

// Operators after an operand, in the order in which the grammar tries them
// from the innermost level outwards; level 0 is the logical level, 4 the
// multiplicative one.
struct BinaryOp {
    std::string_view text;
    int level;
    ExprOpcode op;
};

constexpr BinaryOp kBinaryOps[] = {
    {"*", 4, kOpMul},  {"/", 4, kOpDiv},  {"+", 3, kOpAdd},  {"-", 3, kOpSub},  {"<=", 2, kOpLe}, {"<>", 2, kOpNe},
    {"<", 2, kOpLt},   {">=", 2, kOpGe},  {">", 2, kOpGt},   {"=", 1, kOpEq},   {"AND", 0, kOpAnd}, {"OR", 0, kOpOr},
};

// The rule that must follow an operator of each level.
constexpr const char* kOperandRule[] = {"equality-expression", "relational-expression", "additive-expression",
                                        "multiplicative-expression", "unary-expression"};

class Parser {
public:
    explicit Parser(CompiledExpression& expr) : x_(expr), s_(expr.source) {}

    // Parses the whole text; an empty result means success.
    std::string Run()
    {
        const Result r = Expression();
        if (r == Result::Ok) {
            Skip();
            if (pos_ == s_.size())
                return {};
            return Quoted("Parsing failed at ", pos_);
        }
        if (!limitError_.empty())
            return limitError_;
        return Quoted("Parsing failed at ", 0);
    }

private:
    // NoMatch lets the caller try another alternative; Fail ends the parse.
    enum class Result { Ok, NoMatch, Fail };

    std::string Quoted(const char* head, size_t from) const
    {
        return std::string(head) + '"' + s_.substr(from) + '"';
    }

    void Skip()
    {
        for (;;) {
            while (pos_ < s_.size() && IsBlank(static_cast<unsigned char>(s_[pos_])))
                ++pos_;
            if (s_.compare(pos_, 2, "/*") != 0)
                return;
            const size_t end = s_.find("*/", pos_ + 2);
            if (end == std::string::npos)
                return;
            pos_ = end + 2;
        }
    }

    bool Literal(std::string_view text)
    {
        const size_t save = pos_;
        Skip();
        if (s_.compare(pos_, text.size(), text) == 0) {
            pos_ += text.size();
            return true;
        }
        pos_ = save;
        return false;
    }

    const BinaryOp* MatchBinary()
    {
        for (const BinaryOp& op : kBinaryOps)
            if (Literal(op.text))
                return &op;
        return nullptr;
    }

    int PeekLevel()
    {
        const size_t save = pos_;
        const BinaryOp* op = MatchBinary();
        pos_ = save;
        return op ? op->level : -1;
    }

    Result Expecting(const char* what, Result r)
    {
        if (r == Result::Ok)
            return r;
        // A diagnostic line only; a long rest is cut.
        std::cout << "Error! Expecting " << what << " here: \"" << s_.substr(pos_, 200) << "\"\n";
        return Result::Fail;
    }

    bool Emit(int32_t op, int stackChange)
    {
        x_.code.push_back(op);
        depth_ += stackChange;
        if (depth_ > kExprStackSize) {
            SetLimitError("Expression needs more than 4096 stack values at ");
            return false;
        }
        return true;
    }

    void SetLimitError(const char* head)
    {
        if (limitError_.empty())
            limitError_ = Quoted(head, pos_);
    }

    Result Expression()
    {
        if (++nesting_ > kMaxNesting) {
            SetLimitError("Expression nested deeper than 1000 levels at ");
            return Result::Fail;
        }
        Result r = Unary();
        if (r == Result::Ok)
            r = Tail(0);
        --nesting_;
        return r;
    }

    // The operators of `minLevel` and above after an operand, left to
    // right; an operand is followed by the operators binding tighter than
    // the one before it.
    Result Tail(int minLevel)
    {
        for (;;) {
            const size_t save = pos_;
            const BinaryOp* op = MatchBinary();
            if (!op || op->level < minLevel) {
                pos_ = save;
                return Result::Ok;
            }
            if (Result r = Expecting(kOperandRule[op->level], Unary()); r != Result::Ok)
                return r;
            while (PeekLevel() > op->level)
                if (Result r = Tail(op->level + 1); r != Result::Ok)
                    return r;
            if (!Emit(op->op, -1))
                return Result::Fail;
        }
    }

    Result Unary()
    {
        if (Result r = Primary(); r != Result::NoMatch)
            return r;
        if (Literal("!"))
            return Expecting("primary-expression", Primary()) == Result::Ok && Emit(kOpNot, 0) ? Result::Ok
                                                                                               : Result::Fail;
        if (Literal("-"))
            return Expecting("primary-expression", Primary()) == Result::Ok && Emit(kOpNeg, 0) ? Result::Ok
                                                                                               : Result::Fail;
        if (Literal("+"))
            return Expecting("primary-expression", Primary());
        return Result::NoMatch;
    }

    Result Primary()
    {
        const size_t save = pos_;
        Skip();
        if (Result r = Number(); r != Result::NoMatch)
            return r;
        if (Result r = FunctionCall(); r != Result::NoMatch)
            return r;
        if (Result r = Variable(); r != Result::NoMatch)
            return r;
        if (Literal("(")) {
            if (Result r = Expecting("expression", Expression()); r != Result::Ok)
                return r;
            return Expecting("\")\"", Literal(")") ? Result::Ok : Result::NoMatch);
        }
        pos_ = save;
        return Result::NoMatch;
    }

    Result Number()
    {
        namespace qi = boost::spirit::qi;
        auto it = s_.cbegin() + static_cast<std::ptrdiff_t>(pos_);
        double value = 0.0;
        if (!qi::parse(it, s_.cend(), qi::double_, value))
            return Result::NoMatch;
        pos_ = static_cast<size_t>(it - s_.cbegin());
        const auto bits = std::bit_cast<uint64_t>(value);
        if (!Emit(kOpPushConst, 1))
            return Result::Fail;
        x_.code.push_back(static_cast<int32_t>(static_cast<uint32_t>(bits & 0xFFFFFFFFu)));
        x_.code.push_back(static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
        return Result::Ok;
    }

    // The longest function name at the current position.
    const std::pair<const std::string, std::pair<int32_t, int32_t>>* FunctionName() const
    {
        const std::pair<const std::string, std::pair<int32_t, int32_t>>* best = nullptr;
        for (const auto& entry : x_.functions)
            if (s_.compare(pos_, entry.first.size(), entry.first) == 0 &&
                (!best || entry.first.size() > best->first.size()))
                best = &entry;
        return best;
    }

    Result FunctionCall()
    {
        const auto* fn = FunctionName();
        if (!fn)
            return Result::NoMatch;
        const size_t start = pos_;
        const size_t codeSize = x_.code.size();
        const int depth = depth_;
        pos_ += fn->first.size();
        if (!Literal("(")) {
            pos_ = start;
            return Result::NoMatch;
        }
        int32_t count = 0;
        Result r = Expression();
        if (r == Result::Fail)
            return Expecting("expression", r);
        if (r == Result::Ok) {
            ++count;
            while (Literal(",")) {
                if (r = Expecting("expression", Expression()); r != Result::Ok)
                    return r;
                ++count;
            }
        }
        if (Expecting("\")\"", Literal(")") ? Result::Ok : Result::NoMatch) != Result::Ok)
            return Result::Fail;
        if (count != fn->second.first) {
            // The call does not match; the name is read again as a variable.
            std::cerr << "wrong number of args" << std::endl;
            x_.code.resize(codeSize);
            depth_ = depth;
            pos_ = start;
            return Result::NoMatch;
        }
        if (!Emit(kOpCall, 1 - count))
            return Result::Fail;
        x_.code.push_back(count);
        x_.code.push_back(fn->second.second);
        return Result::Ok;
    }

    Result Variable()
    {
        if (pos_ >= s_.size() || !IsAlnum(static_cast<unsigned char>(s_[pos_])))
            return Result::NoMatch;
        size_t end = pos_ + 1;
        while (end < s_.size() && IsIdentChar(static_cast<unsigned char>(s_[end])))
            ++end;
        std::string name = s_.substr(pos_, end - pos_);
        pos_ = end;
        auto [it, added] = x_.variables.try_emplace(std::move(name), x_.varCount);
        if (added)
            ++x_.varCount;
        if (!Emit(kOpPushVar, 1))
            return Result::Fail;
        x_.code.push_back(it->second);
        return Result::Ok;
    }

    CompiledExpression& x_;
    const std::string& s_;
    size_t pos_ = 0;
    int depth_ = 0;
    int nesting_ = 0;
    std::string limitError_;
};

} // namespace

CompiledExpression::CompiledExpression()
{
    int32_t number = 0;
    for (const FunctionDef& fn : kFunctions)
        functions.emplace(fn.name, std::make_pair(fn.arity, number++));
    marker = kExprValidMarker;
}

CompiledExpression::~CompiledExpression()
{
    marker = 0;
}

CompiledExpression* CompileExpression(std::string_view text, ExprVarList* vars, std::string& error)
{
    auto expr = std::make_unique<CompiledExpression>();
    expr->source.assign(text);
    if (std::string failure = Parser(*expr).Run(); !failure.empty()) {
        error = std::move(failure);
        return nullptr;
    }
    if (vars)
        for (const auto& entry : expr->variables)
            vars->try_emplace(entry.first, 0.0);
    return expr.release();
}

int FreeCompiledExpression(CompiledExpression** expr)
{
    if (!expr || !*expr)
        return 0;
    if ((*expr)->marker != kExprValidMarker)
        return -1;
    delete *expr;
    *expr = nullptr;
    return 0;
}
