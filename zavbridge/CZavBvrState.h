#pragma once
// Dialog 132 without its window: the received BVR files of a channel's BVR
// folder and the caller's other files, fetched through the outside product
// and handed to the caller to be taken in. The caller marks what it took.
#include <string>
#include <vector>

#include "zavbridge/CZavFileListState.h"

namespace zav {

class CZavBvrState : public CZavFileListState {
public:
    static constexpr int kTemplate = 132;
    static constexpr int kDialogId = 0x30000 + kTemplate;
    // The dialog's answer when files are handed to the caller.
    static constexpr int kTaken = 6;

    // extra: paths or patterns of other files to list as well.
    CZavBvrState(ZavChanel& channel, std::vector<std::string> extra);

    // Also fetches new files once a day when automatic reception is on and
    // no new file is there.
    void Open() override;
    // Check box 1023 (stored per user on closing).
    bool AutoReceive() const { return m_auto; }
    void SetAutoReceive(bool on);
    // "Récupérer par Dravel" (1004) is offered unless the automatic
    // reception on opening asked a contract while no new file was there.
    bool ReceiveOffered() const;
    // 1004: asks every contract again.
    void Receive();
    // 1003: the ticked files are handed over (the settings stored first);
    // the dialog's answer.
    int Take();
    // 1005: another file chosen by the user is handed over; kTaken, or 0
    // when none was chosen.
    int TakeOtherFile();
    const std::vector<std::string>& Taken() const { return m_taken; }
    // The listed files not taken in yet.
    int NotTakenCount() const;

    bool Close() override;

protected:
    std::vector<std::string> FindFiles() const override;
    std::vector<std::string> RowTexts(const std::string& name) const override;
    std::string NoNoteText(const std::string& path) const override;

private:
    std::vector<std::string> m_extra;
    bool m_auto = true;
    bool m_autoAsked = false;
    bool m_noNewOnOpening = false;
    std::vector<std::string> m_taken;
};

// Shows dialog 132 (after message 8 when no contract serves BVR reception):
// its answer, kTaken with the paths in taken. notTaken receives the number
// of listed files not taken in yet.
int ZavListBvrDlg(ZavChanel* channel, std::vector<std::string>* taken, const std::vector<std::string>& extra,
                  int* notTaken);

}  // namespace zav
