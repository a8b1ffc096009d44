#pragma once
// Sending a backup away once it is written: by e-mail to one of the maker's
// support correspondents or another address, or to a numbered slot of the
// maker's encrypted archive through its program.
#include <string>

struct BackupDelivery {
    std::string archivePath;
    // The backed-up document: its name value, the list's first item and
    // the folder it was read from.
    std::string baseName;
    std::string firstItem;
    std::string sourceFolder;
    std::string dateText;
    // "name|address" given by a quiet caller, or empty.
    std::string recipient;
    // Without a help file the mail leaves at once, with an empty body.
    bool interactive = false;
};

// 0 when the user cancelled the problem description, else 1.
int SendBackupByMail(const BackupDelivery& delivery);

// The number of slots of the encrypted archive: 0 when its program is not
// installed.
int SafeSlotCount();
// 0 when the user cancelled the slot choice, else 1.
int SendBackupToSafe(const BackupDelivery& delivery);
