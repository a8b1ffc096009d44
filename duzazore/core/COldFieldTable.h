#pragma once
// The table of 350 fixed field entries of an older document: per entry its
// names in the language slots and the attributes the older version gave it
// (number, kind, determinant flags, posting data, carry-over). Read while an
// older document is converted, so that the salary items taking their values
// from an old field copy these attributes; never written.
#include <array>
#include <cstdint>
#include <string>

#include "duzazore/core/CLangStr.h"

class COldArchive;

class COldFieldTable {
public:
    static constexpr int kEntries = 350;

    COldFieldTable();

    // The old form; entry 0 is never read. A count above the table puts
    // the archive in error.
    void Read(COldArchive& ar);

    bool IsDefined(int entry) const { return Entry(entry).state != 0; }
    CLangStr GetNames(int entry) const { return m_names.GetRow(InRange(entry) ? entry : 0); }
    int GetKind(int entry) const { return Entry(entry).kind; }
    int32_t GetNumber(int entry) const { return Entry(entry).number; }
    const std::string& GetDebit(int entry) const { return Entry(entry).debit; }
    const std::string& GetCredit(int entry) const { return Entry(entry).credit; }
    const std::string& GetAnalytic(int entry) const { return Entry(entry).analytic; }
    // The posting text, or the entry's name in the current language.
    std::string GetLibelle(int entry) const;
    int GetModeCompta(int entry) const { return Entry(entry).modeCompta; }
    // 0 for an undefined entry.
    int GetDetFlags(int entry) const;
    // Entries 151, 152 and 183 carry over as entry 134 does.
    bool GetCarryOver(int entry) const;

private:
    struct FieldEntry {
        int32_t state = 0;  // 0 undefined
        int16_t kind = 0;
        uint16_t detFlags = 0;
        int16_t modeCompta = 0;
        int32_t carryOver = 0;
        int32_t number = 0;
        std::string debit;
        std::string credit;
        std::string libelle;
        std::string analytic;
    };

    static bool InRange(int entry) { return entry >= 0 && entry < kEntries; }
    const FieldEntry& Entry(int entry) const { return m_entries[size_t(InRange(entry) ? entry : 0)]; }
    static void ReadEntry(COldArchive& ar, int index, FieldEntry& e);

    CLangStr m_names;
    std::array<FieldEntry, kEntries> m_entries;
};
