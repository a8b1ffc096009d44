#pragma once
// Starting another program or opening a document or link, optionally waiting
// for the program's end. Programs get an argument vector, never a shell;
// documents and links (http, https and mailto only) go to the desktop's opener.

#include <string>
#include <vector>

// Starts file with the parameters (split at blanks outside double quotes; a
// file text beginning with a quoted program carries its own parameters).
// With wait, waits for the program's end while the windows repaint and input
// is dropped: a limit below 0 waits without limit, showing a wait window
// after 5 seconds; a limit up to 5010 ms waits that long without window;
// a longer one shows the window after 5 seconds. A program still running at
// the limit gives message 211 and is left running. The owner, the verb
// (always "open" here) and the show command have nothing to choose here.
// Always nullptr.
void* MyShellExecute(void* owner, const char* verb, const char* file, const char* parameters,
                     const char* folder, int show, int wait, long limitMs);
// The same with no parameters, no folder and no time limit.
void* MyShellExecute(const char* file, int show, int wait);

// Starts the command (its program and arguments, split as above) at the
// lowest priority and waits for its end, the windows repainting and input
// dropped. 1 after the end, 0 when it could not be started.
int RunAndWait(const char* commandLine, int show);
// The same with the program and its arguments as they are.
int RunAndWait(const std::vector<std::string>& argv);
