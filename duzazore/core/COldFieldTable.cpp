#include "duzazore/core/COldFieldTable.h"

#include "duzazore/core/COldArchive.h"

COldFieldTable::COldFieldTable()
{
    m_names.SetRowCount(kEntries);
}

void COldFieldTable::Read(COldArchive& ar)
{
    ar.ReadWord();
    const int count = ar.ReadWord();
    if (count > kEntries) {
        ar.Fail();
        return;
    }
    m_names.SerializeOld(ar, false);
    for (int i = 1; i < count && !ar.HasError(); ++i) {
        FieldEntry e;
        ReadEntry(ar, i, e);
        if (!ar.HasError())
            m_entries[size_t(i)] = std::move(e);
    }
    m_names.SetRowCount(kEntries);
}

void COldFieldTable::ReadEntry(COldArchive& ar, int index, FieldEntry& e)
{
    e.state = ar.ReadWord();
    e.kind = ar.ReadShort();
    e.detFlags = ar.ReadWord();
    if (index == 103)
        e.detFlags &= ~0x200u;
    ar.ReadWord();
    e.debit = ar.ReadString();
    e.credit = ar.ReadString();
    e.modeCompta = ar.ReadShort();
    if (e.modeCompta < 0 || e.modeCompta > 2)
        e.modeCompta = 0;
    e.carryOver = ar.ReadWord();
    ar.ReadWord();
    ar.ReadWord();
    if (index >= 280) {
        e.kind = 32;
    } else if (index >= 250) {
        e.kind = 8;
        e.detFlags = 0x8000;
    } else if (index >= 200) {
        e.kind = 2;
    }
    ar.ReadWord();
    e.libelle = ar.ReadString();
    e.analytic = ar.ReadString();
    ar.ReadWord();
    e.number = ar.ReadWord();
}

std::string COldFieldTable::GetLibelle(int entry) const
{
    const std::string& text = Entry(entry).libelle;
    return text.empty() ? m_names.GetText(InRange(entry) ? entry : 0) : text;
}

int COldFieldTable::GetDetFlags(int entry) const
{
    return IsDefined(entry) ? Entry(entry).detFlags : 0;
}

bool COldFieldTable::GetCarryOver(int entry) const
{
    if (entry == 151 || entry == 152 || entry == 183)
        entry = 134;
    return Entry(entry).carryOver != 0;
}
