// A variable set for the life of a scope and put back on every way out.
#pragma once

template <typename T>
class EdiKeep {
public:
    EdiKeep(T& var, T value) : mVar(var), mOld(var) { mVar = value; }
    ~EdiKeep() { mVar = mOld; }
    EdiKeep(const EdiKeep&) = delete;
    EdiKeep& operator=(const EdiKeep&) = delete;

private:
    T& mVar;
    T mOld;
};
