// A display or option setting that a scenario's clicks are laid out for:
// set for the scenario's scope and given back when it ends. A display
// setting is held only once the scenario's network is open: opening or
// creating a network writes the settings into the previous network's
// medium configuration and reads the display settings of the new
// network's medium, so a value held before would be stored as the other
// medium's and then replaced by what this medium's file holds.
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
