// The field map of an element type: the 96 columns that the program knows
// by role in every element table (positions, symbol offsets, node names and
// numbers, client identifiers, project and layer, hydraulic values, pipe and
// display data, bookkeeping of imports and edits), each as a field
// reference resolved against the type's table. A few column names depend on
// the kind of element.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <initializer_list>
#include <vector>

class CDbObj;

class CFldMap {
public:
    // The entries, by role; the comment gives the column of kind 0.
    enum {
    kXPos, // 0 XRECHTS
    kYPos, // 1 YHOCH
    kXPos2, // 2 XRECHTS2
    kYPos2, // 3 YHOCH2
    kXSchema, // 4 X_SCHEMA
    kYSchema, // 5 Y_SCHEMA
    kXSchema2, // 6 X_SCHEMA2
    kYSchema2, // 7 Y_SCHEMA2
    kDXSchema, // 8 (kind dependent)
    kDYSchema, // 9 (kind dependent)
    kDeltaX, // 10 OFFSET
    kDeltaY, // 11 OFFSET
    kKnoName, // 12 KNAM
    kKnoNo, // 13 KNONUM
    kEndName, // 14 ENDNAM
    kEndNo, // 15 ENDNR
    kClientID, // 16 CLIENTID
    kClientTyp, // 17 CLIENTTYP
    kClientNo, // 18 CLIENTNO
    kClient2ID, // 19 CLIENT2ID
    kClient2Typ, // 20 CLIENT2TYP
    kClient2No, // 21 CLIENT2NO
    kZolvexID, // 22 ZOLVEXID
    kSNum, // 23 SNUM
    kField, // 24 FIELD
    kHausID, // 25 HAUSID
    kHausNum, // 26 HAUSNUM
    kHausNoZus, // 27 HAUSNOZUS
    kStraNum, // 28 STRANUM
    kStrasse, // 29 STRASSE
    kUnused30, // 30 (empty)
    kProjekt, // 31 PROJEKT
    kProjektOff, // 32 PROJEKTOFF
    kLayer, // 33 LAYER
    kProjektOff2, // 34 PROJEKTOFF
    kTyp, // 35 TYP
    kRorl, // 36 RORL
    kDm, // 37 DM
    kRau, // 38 RAU
    kZeta, // 39 ZETA
    kGeoH, // 40 GEOH
    kFlow, // 41 ZUFLUSS
    kPress, // 42 PRECH
    kTemp, // 43 TEMP
    kHo, // 44 HO
    kFeuchte, // 45 FEUCHTE
    kKondensat, // 46 KONDENSAT
    kWdZahl, // 47 WDZAHL
    kVm, // 48 VM
    kPLoss, // 49 PLOSS
    kMechanLoss, // 50 MECHANLOSS
    kTau, // 51 TAU
    kGrundLast, // 52 GRUNDLAST
    kRunHours, // 53 RUNHOURS
    kMaxLast, // 54 MAXLAST
    kProfil, // 55 PROFIL
    kGlVal, // 56 GLVAL
    kGlCalcVal, // 57 GLCALCVAL
    kDateTime, // 58 TIME
    kWindKlasse, // 59 WINDKLASSE
    kBundesland, // 60 BUNDESLAND
    kMaterial, // 61 MATERIAL
    kWaermeMeng, // 62 WAERMEMENG
    kTu, // 63 TU
    kRohrTyp, // 64 ROHRTYP
    kDn, // 65 DN
    kIsKw, // 66 ISKW
    kLambda, // 67 LAMBDA
    kRe, // 68 RE
    kMaxFlow, // 69 MAXFLOW
    kDesFillRel, // 70 DESFILLREL
    kTyp2, // 71 TYP
    kSchiebNo, // 72 SCHIEBNO
    kOrt, // 73 ORT
    kStrOrt, // 74 STRORT
    kStroTeil, // 75 STROTEIL
    kSwitch1, // 76 SWITCH1
    kSwitch2, // 77 SWITCH2
    kNetzNr, // 78 NETZNR
    kGebiet, // 79 GEBIET
    kZone, // 80 ZONE
    kParallel, // 81 PARALLEL
    kArea, // 82 AREA
    kPasteState, // 83 PASTESTATE
    kImexState, // 84 IMEXSTATE
    kUserName, // 85 USERNAME
    kLastModi, // 86 LASTMODI
    kSwmmPrint, // 87 SWMMPRINT
    kCalcBad, // 88 CALCBAD
    kColorNo, // 89 COLORNO
    kLineWidth, // 90 LINEWIDTH
    kPattern, // 91 PATTERN
    kUseLineTyp, // 92 USELINETYP
    kLineTyp, // 93 LINETYP
    kClose, // 94 CLOSE
    kPntCount, // 95 PNTCOUNT
    kENUMCOUNT // 96
    };

    // Kind 0 default and temporary maps, 1 node-dependent types (symbol
    // offsets), 2 and 3 link and in-line types (start node, flow and
    // pressure loss of the link), 4 point-client types (X1, Y1).
    explicit CFldMap(int Kind);
    CFldMap(const CFldMap& Other);
    CFldMap& operator=(const CFldMap& Other) = default;

    // Entry i; below 0 or from 96 on an assertion and entry 0.
    CFldRef& operator[](int i);
    CFldRef& Get(int i) { return (*this)[i]; }

    CFldRef& X() { return mFldList[kXPos]; }
    CFldRef& Y() { return mFldList[kYPos]; }
    CFldRef& KnoName() { return mFldList[kKnoName]; }
    CFldRef& KnoNo() { return mFldList[kKnoNo]; }
    CFldRef& EndName() { return mFldList[kEndName]; }
    CFldRef& EndNo() { return mFldList[kEndNo]; }
    CFldRef& ClientID() { return mFldList[kClientID]; }
    CFldRef& ZolvexID() { return mFldList[kZolvexID]; }
    CFldRef& Layer() { return mFldList[kLayer]; }
    CFldRef& Width() { return mFldList[kDm]; }
    CFldRef& Flow() { return mFldList[kFlow]; }
    CFldRef& Press() { return mFldList[kPress]; }
    CFldRef& DateTime() { return mFldList[kDateTime]; }

    // Resolves every entry in the table and traces each one that stays
    // unresolved; gives the number of entries (96).
    int Resolve(CDbObj* theDB);

    // Whether a name is one of the identifying name fields, the position
    // fields, the numbering fields, or any of them (fields the program
    // maintains itself). Exact comparison.
    int IsIdFld(const char* Name) const;
    int IsNoFld(const char* Name) const;
    int IsPosFld(const char* Name) const;
    int IsSysFld(const char* Name) const;

private:
    int IsOneOf(const char* Name, std::initializer_list<int> Entries) const;

    std::vector<CFldRef> mFldList;
};
