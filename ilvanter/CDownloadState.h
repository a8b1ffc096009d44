#pragma once
// Dialog 129: the chosen program's file is read from the open request into
// the download target in blocks of 20000 bytes, one block per tick.
#include <cstdint>

#include "platform/DialogState.h"

namespace ilvanter {

class CDownloadTarget;
class HttpSource;

class CDownloadState : public platform::DialogState {
public:
    static constexpr int kTemplate = 129;
    static constexpr int kBlock = 20000;
    static constexpr int kTickMs = 10;

    enum class Outcome { Running, Complete, Cut, Cancelled };

    CDownloadState(HttpSource& request, CDownloadTarget& file);

    // The progress bar counts blocks; 0 to 0 while the length is unknown.
    int RangeMax() const;
    int Position() const { return static_cast<int>(received / kBlock); }

    // Reads and stores one block. Complete once the announced length is in,
    // or at the end of a reply without one; Cut when the reply ends short,
    // stalls or cannot be stored.
    Outcome Tick();
    void Cancel();
    Outcome GetOutcome() const { return m_outcome; }

    int64_t total;  // the announced length, -1 when none
    int64_t received = 0;

private:
    HttpSource& m_request;
    CDownloadTarget& m_file;
    Outcome m_outcome = Outcome::Running;
};

}  // namespace ilvanter
