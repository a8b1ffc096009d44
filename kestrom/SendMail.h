#pragma once
// Sending a file by e-mail through the user's mail composer, which shows the
// message for changes before it leaves.

// The recipient is the correspondent's string (1001 + correspondent: a name,
// '|' and an address), or the address text when correspondent is below 0;
// without address there is no recipient. Message 40132 when the station has
// no mail composer, 40131 with its error code when it fails.
void SendMapiMail(const char* attachment, int correspondent, const char* text, const char* subject,
                  const char* address);
