#pragma once
// The salary import dialog (1610): the salary date, the period and the file.
#include <cstdint>
#include <string>

#include "platform/DialogState.h"

class CDuzazoreDoc;

class CImportDuzazoreState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1610;
    static constexpr int kDate = 1213;
    static constexpr int kPeriod = 350;
    static constexpr int kFile = 260;
    static constexpr int kBrowse = 1025;
    static constexpr int kStrTextFilter = 42049;
    static constexpr int kStrChooseTitle = 42132;
    static constexpr int kPivotYear = 1950;
    // "La date n'est pas valable." (own number)
    static constexpr int kMsgBadDate = 161090001;

    // Today, the document's current period and the last imported file.
    explicit CImportDuzazoreState(CDuzazoreDoc& doc);

    CDuzazoreDoc& Document() const { return m_doc; }
    // The date as the edit shows it, and the typed text read back; false
    // (the date kept) when it is not a date.
    std::string DateText() const;
    bool SetDateText(const std::string& text);
    // "Parcourir...": an existing text file; the current folder stays.
    void Browse();
    // OK: false after a message when the date text does not read.
    bool OnOK();

    int32_t m_day = 0;
    int m_period = 0;
    std::string m_path;
    std::string m_dateText;

private:
    CDuzazoreDoc& m_doc;
};
