#pragma once
// What the backup entry points and the restore hand over to the program's
// dialogs module: the e-mail and encrypted-archive deliveries and the
// destination history's side file. Until one is installed, deliveries are
// not made (they answer as cancelled) and nothing is recorded.
#include <string>

class CBackupServices {
public:
    virtual ~CBackupServices() = default;

    struct Delivery {
        std::string archivePath;
        std::string fileName;
        std::string recipient;  // "name|address" or empty
        std::string helpFile;   // empty for a quiet call: sent at once, empty body
    };
    // The e-mail continuation: 1 when done, 0 when the user cancelled.
    virtual int SendByMail(const Delivery& delivery) = 0;
    // The encrypted-archive continuation: 1 when done, 0 when cancelled.
    virtual int SendToEncryptedArchive(const Delivery& delivery) = 0;
    // Records an interactive backup's destination.
    virtual void WriteBackupHistory(const std::string& defaultPath, const std::string& destination) = 0;
    // Records beside a restored target the path its backup came from.
    virtual void SetBackupKeptPath(const std::string& target, const std::string& keptPath) = 0;

    // The services in use (not owned); nullptr when none is installed.
    static CBackupServices* Installed();
    static void Install(CBackupServices* services);
};
