#pragma once
// A payment definition: how the electronic salary payments of the employees
// are made. Every element (payer, payee, bank, communication, amount, paid
// marker, filter) is a calculation evaluated for one employee and one
// period. The document keeps its definitions in a singly linked list owned
// through its head; each definition owns one bit of the employees' paid
// markers (its id: 256, 512, ...).
#include <cstdint>
#include <memory>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CLangStr.h"
#include "gralm32/Fract64.h"

class CChunkArchive;
class CRubriqueTable;
class CValueSet;

class CDTADef {
public:
    // The calculations, in their stored order.
    enum Element {
        kPayerClearing,
        kPayerBankAccount,
        kPayerPostalAccount,
        kPayerName,
        kPayerAddress,
        kPayerPostalCode,
        kPayerTown,
        kPayeeClearing,
        kPayeeBankAccount,
        kPayeePostalAccount,
        kPayeeName,
        kPayeeAddress,
        kPayeePostalCode,
        kPayeeTown,
        kBankName,
        kBankTown,
        kCommunication,
        kAmount,
        kMarker,
        kFilter,
        kElements
    };
    // String of the comment lines above the default paid marker.
    static constexpr int kMarkerCommentString = 449;

    // Empty name, a new random identifier, id 0, salary payment on.
    CDTADef();
    ~CDTADef();  // with the rest of the chain
    CDTADef(const CDTADef&) = delete;
    CDTADef& operator=(const CDTADef&) = delete;

    CDTADef* GetNext() const { return m_next.get(); }
    // Appends at the end of the list; an empty paid marker gets the default
    // one. Returns the definition.
    static CDTADef* Append(std::unique_ptr<CDTADef>& head, std::unique_ptr<CDTADef> def);
    // Takes the definition out of the list (null when it is not there).
    static std::unique_ptr<CDTADef> Unlink(std::unique_ptr<CDTADef>& head, CDTADef* def);
    static CDTADef* FindByIdentifier(CDTADef* head, const std::string& identifier);

    // Name, fromModel, table, every calculation but the paid marker, regroup
    // and salary payment; with full also the identifier, paid marker and id.
    void CopyFrom(const CDTADef& source, bool full);

    CLangStr& GetName() { return m_name; }
    const CLangStr& GetName() const { return m_name; }
    bool IsFromModel() const { return m_fromModel != 0; }
    void SetFromModel(bool on) { m_fromModel = on ? 1 : 0; }
    const std::string& GetIdentifier() const { return m_identifier; }
    void SetIdentifier(const std::string& identifier) { m_identifier = identifier; }
    CRubriqueTable* GetTable() const { return m_table; }
    void SetTable(CRubriqueTable* table) { m_table = table; }
    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    bool GetRegroup() const { return m_regroup != 0; }
    void SetRegroup(bool on) { m_regroup = on ? 1 : 0; }
    bool GetSalaryPayment() const { return m_salaryPayment != 0; }
    void SetSalaryPayment(bool on) { m_salaryPayment = on ? 1 : 0; }
    CCalcul& GetCalcul(Element e) { return m_calcs[e]; }
    const CCalcul& GetCalcul(Element e) const { return m_calcs[e]; }

    // A text element for the employee and period: a number as text with two
    // decimals; the addresses keep all their lines, the others their first.
    std::string GetText(Element e, CValueSet* set, int period);
    // The amount (empty when the calculation gives none).
    Fract64 GetAmount(CValueSet* set, int period);
    // 1 << (paid marker mod 32); an empty or negative marker counts as 0.
    uint32_t GetMarkerBit(CValueSet* set, int period);
    // The filter's result is not 0 (no filter selects everyone).
    bool IsSelected(CValueSet* set, int period);

    // The marker comment and the number of the id's highest bit (-1 for 0),
    // compiled into the paid marker.
    void SetDefaultMarker();

    // Chunk "CDTA" in both directions; false when reading found no chunk.
    bool Serialize(CChunkArchive& ar);

private:
    friend void SerializeDTADefList(std::unique_ptr<CDTADef>& head, CChunkArchive& ar, CRubriqueTable* table);
    friend void MergeDTADefList(std::unique_ptr<CDTADef>& head, std::unique_ptr<CDTADef> modelList);

    // Detaches and returns the head of the list.
    static std::unique_ptr<CDTADef> TakeHead(std::unique_ptr<CDTADef>& head);

    std::unique_ptr<CDTADef> m_next;
    CLangStr m_name;
    int32_t m_fromModel = 0;
    std::string m_identifier;
    CRubriqueTable* m_table = nullptr;  // not stored
    uint32_t m_id = 0;
    int32_t m_regroup = 0;
    int32_t m_salaryPayment = 1;
    CCalcul m_calcs[kElements];
};

int CountDTADefs(const CDTADef* first);
// The first id of a definition of the document's own (bit 8); the ids are
// the 24 bits from there to bit 31.
inline constexpr uint32_t kFirstPaymentDefId = 256;
// The lowest of those bits that no definition uses; 0 when all are taken.
uint32_t GetFreePaymentDefId(const CDTADef* first);
// Chunk "LDTA": the count and one "CDTA" per definition. Reading replaces
// the list and gives every definition the table; a count the chunk does not
// hold is damage (an archive error).
void SerializeDTADefList(std::unique_ptr<CDTADef>& head, CChunkArchive& ar, CRubriqueTable* table);
// The model's definitions first, marked as from the model (ids 0 or above
// 65535 get 1, then twice the previous definition's id), then the document's
// own whose identifier the model lacks, no longer marked.
void MergeDTADefList(std::unique_ptr<CDTADef>& head, std::unique_ptr<CDTADef> modelList);
