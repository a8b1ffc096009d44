#pragma once
// Dialog 174: which accounting file takes the entries of a date. In: the
// question, the proposed file and period, the entry's date. Out: the chosen
// file and period, whether it only stands in for the real file
// (provisional) or lies on another station (remote), and whether to go on
// with a name that does not exist (continueMissing) when that was offered.
#include <string>

#include "dalvo32/DalvoHelp.h"
#include "dalvo32/DayNumbers.h"
#include "platform/DialogState.h"

namespace dalvo {

class CComptaFileState : public platform::DialogState {
public:
    static constexpr int kTemplate = kDialogHelp + 174;
    static constexpr int kText = 301;
    static constexpr int kFile = 260;
    static constexpr int kFrom = 261;
    static constexpr int kTo = 262;
    static constexpr int kContinue = 111;
    static constexpr int kBrowse = 1027;
    static constexpr int kProvisional = 450;
    static constexpr int kRemote = 451;

    // Text 301: the question asked, or the dialog's own with the entry date.
    std::string Text() const;
    // The period can be typed unless a question names the file's period.
    bool PeriodEditable() const { return message.empty() || offerContinue; }
    // OK: the period of the account plan beside the file, when there is one.
    // False, after message 2012, when the entry date lies outside it, or
    // after message 2032 when without a plan the period is empty or
    // reversed: the period then is the entry date's calendar year.
    bool Confirm();

    std::string message;
    std::string file;
    Day from = 0;
    Day to = 0;
    Day entryDate = 0;
    bool offerContinue = false;
    bool provisional = false;
    bool remote = false;
    bool continueMissing = false;
    // The folder keeping the way remote postings leave this station.
    std::string remoteSettings;

private:
    // The entry date, or today when none was given.
    Day EntryDay() const;
    void ProposeYear();
};

}  // namespace dalvo
