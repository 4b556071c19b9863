// The layer record of an object: the layer word (colour number in bits
// 0-3, the layer's flags in bits 4-19) and the layer key (the number of a
// layer of the network's project list). The record is filled from the
// layer reference of a table record (fields LAYER and PROJEKTOFF, a
// leading "-" negating the layer's visibility and activity for the
// object), refreshed from the project list, and answers the layer flags
// that pipes and consumers ask.
#pragma once

#include <cstddef>
#include <cstdint>

class CCoreGraficObj;
class CDbObj;
class CFldMap;
class CGraficObjwDB;
struct CProjectRec;

// The object's own negation marker among the layer flags (flag bit 12,
// layer word bit 16): its record's layer reference began with "-".
inline constexpr uint32_t LAYERFLAG_NEGATED = 0x1000;
// Layer flags of an object without layer, or before its layer is applied.
inline constexpr uint32_t LAYERFLAG_DEFAULT = 0x3;

// Operations on the two words of a layer record, bound to the words of an
// object or of a temporary record.
class CLayerRec {
public:
    CLayerRec(uint32_t& word, uint32_t& key) : mWord(word), mKey(key) {}
    explicit CLayerRec(CCoreGraficObj& obj);

    // The layer flags (bits 4-19 of the word) and their replacement.
    uint32_t Flags() const { return (mWord >> 4) & 0xFFFFu; }
    void SetFlags(uint32_t flags);

    // Copies the layer's colour and effective flags into the word, keeping
    // the negation marker; a negated record has VISIBLE and AKTIV inverted.
    void ApplyLayer(const CProjectRec& layer);
    // The project record of the layer key, or null.
    CProjectRec* FindLayer() const;
    // Re-applies the layer (markUsed: the layer is marked as used by
    // objects): 0 when the layer does not exist or nothing changed, else
    // the sign (1 or -1) of the first byte of the record that changed.
    int Refresh(int markUsed);
    // Takes layer `number` (sign beginning with "-": negated): its project
    // record, or null when the list has no such layer; that is shown once
    // per network and written to the current log with `what` each time,
    // and the layer key stays as it was.
    CProjectRec* SetLayer(int number, const char* sign, const char* what);
    // SetLayer from the layer reference of the table's current record: 1
    // when the record has one, else 0.
    int SetLayerFromRecord(CDbObj* table, CFldMap* map, const char* what);
    // The layer of obj from the current record of table (null: the
    // object's own table): 1 with a layer reference, 0 without one (no
    // layer: key 0, colour 0, flags VISIBLE and AKTIV), -1 without table,
    // open file or field map. Nodes and curve points stay visible and
    // active whatever their layer.
    int SetLayerFromObj(CCoreGraficObj* obj, CDbObj* table);
    // The layer reference of the object's own record (sign: 256 bytes): 1
    // with a reference, 0 without, -1 without table, open file or field
    // map.
    static int ReadObjLayerRef(CGraficObjwDB* obj, int* number, char* sign);

    uint32_t& mWord;
    uint32_t& mKey;
};

// The layer of obj from the current record of db (null: its own table);
// CLayerRec::SetLayerFromObj on the object's words.
int SetLayerFromObj(CCoreGraficObj* obj, CDbObj* db);

// The layer reference of the table's current record (sign: 256 bytes): 1
// when the LAYER field holds a number other than 0, else 0 (number 0 and
// an empty sign). A table with fewer fields than the map names is shown
// in the status bar.
int ReadLayerRef(CDbObj* table, CFldMap* map, int* number, char* sign);

// The layer word (layer flags from bit 4 on, LAYER_LOCKED the write
// protection) of the layer named by the table's current record into
// state: 1 when the record names a layer, else 0 with the flags of an
// object without layer. A layer the network does not have is reported
// with text 3763 quoting label (the record's "<type name> <number>").
int GetRecLayerState(uint32_t* state, CDbObj* table, CFldMap* map, const char* label);

// 1 when the consumer record current in the table lies on a layer of
// special consumers (layer flag SONDERABN), else 0.
int IsSpecialConsumerRecord(CDbObj* table, CFldMap* map);
// The layer flag SONDERABN of a consumer and TRANSP of a pipe; objects of
// other managers are an internal error and give 0.
int AbnSonderFlag(CCoreGraficObj* consumer);
int LeiProjFlag(CCoreGraficObj* pipe);
// 1 when the layer named by the current record of `record` (a table of
// manager `mngr`) is switched off (not active, or active and negated by
// the record); 0 otherwise and whenever the layer cannot be read.
int IsRecordLayerOff(int mngr, CDbObj* record);
// The status text of a layer's calculation results (buffer: size bytes):
// inflow and outflow as lines of the network parameters' fields, then the
// boundary-error counts, the calculation state ("OK" or the error), the
// node count and the number of sub-networks.
char* LayerStatusText(const CProjectRec& layer, char* buffer, size_t size);
