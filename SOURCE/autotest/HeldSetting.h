// A display or option setting that a scenario's clicks are laid out for:
// set for the scenario's scope and given back when it ends.
#pragma once

#include <utility>

template <typename T>
class CHeldSetting {
public:
    CHeldSetting(T& Setting, T Value) : mSetting(Setting), mSaved(std::exchange(Setting, Value)) {}
    ~CHeldSetting() { mSetting = mSaved; }
    CHeldSetting(const CHeldSetting&) = delete;
    CHeldSetting& operator=(const CHeldSetting&) = delete;

private:
    T& mSetting;
    T mSaved;
};
