// Old layers: the 16-bit layer mask objects carried before networks had
// layers of their own (bit 0 the default layer, bit k old layer k + 1, the
// pipe and consumer layers being the old pipe and consumer types), the
// names of the layers that replace them, their display texts and the
// conversions from an old type code or a layer number.
#pragma once

#include <cstddef>
#include <cstdint>

struct OldAbLeiTyps;

class COldEbene {
public:
    // Mask 1, or 2^(i + 1) for the first of the ten entries of List whose
    // code equals Code in upper case; an empty Code gives 1.
    void SetByName(const char* Code, const OldAbLeiTyps* List);
    // Mask 1 << (n - 1), n - 1 taken as 0 when negative and only its low
    // five bits used.
    void SetByNumber(int n);
    // The smallest layer number k (1 .. 12) whose bit k - 1 is set; 0 when
    // none of bits 0-11 is set.
    int LowestLayer() const;

    uint16_t mMask = 1;
};

// Sizes of the output buffers of the name and text functions.
inline constexpr size_t kOldLayerNameSize = 64;

// The name of the layer (project) that replaces old layer Index of
// manager Mngr, into Out (kOldLayerNameSize bytes); gives Out.
char* OldLayerProjName(int16_t Mngr, int Index, char* Out);
// The display text of old layer Index of manager Mngr, into Out
// (kOldLayerNameSize bytes); gives Out.
char* OldLayerText(int16_t Mngr, int Index, char* Out);
