#pragma once
// A backup handed to the mail program outlives the backup's temporary
// folder: xdg-email returns as soon as the composer has the message, and the
// composer reads the attachment later, when it shows or sends it.
#include <string>

// Moves the archive into a private folder of its own under the same name and
// removes the folders of mails handed over more than a week ago. Returns the
// path to attach: the archive's own when it cannot be moved.
std::string KeepMailAttachment(const std::string& archive);
