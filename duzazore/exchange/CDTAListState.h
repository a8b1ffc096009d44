#pragma once
// The list of the payment orders to write (dialog 221): one row per order
// not merged into another, its marks for the bank or the postal file, the
// counts and totals, and the writing of each file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "duzazore/exchange/CDTAList.h"
#include "duzazore/exchange/CPayerData.h"
#include "duzazore/exchange/PaymentRecords.h"
#include "platform/DialogState.h"

class CDuzazoreDoc;

class CDTAListState : public platform::DialogState {
public:
    static constexpr int kTemplate = 221;
    static constexpr int kDta = 1;
    static constexpr int kCancel = 2;
    static constexpr int kOpae = 3;
    static constexpr int kList = 1003;
    static constexpr int kMarkAll = 1013;
    static constexpr int kMarkNone = 1014;
    static constexpr int kDtaCount = 1090;
    static constexpr int kOpaeCount = 1091;
    static constexpr int kDtaTotal = 1093;
    static constexpr int kOpaeTotal = 1094;
    static constexpr int kDate = 1213;
    // The reason column says why a red order cannot be written.
    enum Column { kFor, kAddress, kAccount, kClearing, kAmount, kDtaColumn, kOpaeColumn, kReason, kColumns };
    // How a row is coloured, the later rule winning.
    enum class RowState { Normal, Written, AlreadyPaid, Error };

    CDTAListState(CDuzazoreDoc& doc, CDTAList& list, CPayerData& payer, int period);

    // The rows and the processing date of the document.
    void Init();

    std::array<std::string, kColumns> RowTexts(int row) const;
    bool RowMarked(int row, Column column) const;
    RowState GetRowState(int row) const;
    std::string CountText(PaymentKind kind) const;
    std::string TotalText(PaymentKind kind) const;
    bool WriteEnabled(PaymentKind kind) const;
    // "Annuler", or "&Termine" once an order was written.
    std::string CancelText() const;
    // The processing date's range around the document's.
    int32_t MinDate() const { return m_processingDate - 5; }
    int32_t MaxDate() const { return m_processingDate + 60; }

    // A click in a row's cell: an error shows its message; a click in a
    // mark column toggles that mark when the payer allows the file.
    void OnClick(int row, Column column);
    void OnMarkNone();
    void OnMarkAll();
    // "DTA..." or "OPAE...": the file of the marked orders; the dialog closes
    // when it was written and no marked order is left.
    void OnWrite(PaymentKind kind);

    CDuzazoreDoc& m_doc;
    CDTAList& m_list;
    CPayerData& m_payer;
    int m_period;
    int32_t m_processingDate = 0;
    std::string m_dateText;
    std::vector<int> m_rows;  // the orders' positions
    bool m_closed = false;
};
