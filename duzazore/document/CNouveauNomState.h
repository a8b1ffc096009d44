#pragma once
// Dialog 207: the name of a new insurance fund or export model. The name is
// upper-cased, and one the caller's list already holds (in any letter case)
// is refused with the caller's message.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CNouveauNomState : public platform::DialogState {
public:
    static constexpr int kTemplate = 207;
    static constexpr int kLabel = 1215;
    static constexpr int kName = 260;
    // What is named; each kind has its own label and message.
    enum Kind { kSicknessFund = 1, kLppFund = 2, kExportModel = 3 };
    static constexpr int kSicknessFundExists = 40208;
    static constexpr int kLppFundExists = 40209;
    static constexpr int kExportModelExists = 40210;

    CNouveauNomState(Kind kind, std::vector<std::string> listed);

    // The text of label 1215: one of the template's hidden labels.
    int LabelId() const;
    int MessageId() const;
    // OK is offered for a name with something besides blanks.
    bool CanAccept() const;
    // OK: the name trimmed and upper-cased; false (the dialog stays) when it
    // is listed, after the message.
    bool Accept();

    std::string m_name;

private:
    Kind m_kind;
    std::vector<std::string> m_listed;
};
