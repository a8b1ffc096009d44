#pragma once
// The library's log: one append-only file per host program, written line by
// line by short-lived low-priority threads, and a debug trace kept in memory
// while the registry asks for it. Until a host calls InitLogFile every
// logging call does nothing.
#include "kestrom/CDllString.h"

// The log becomes baseName + ".lg0".
void InitLogFile(const char* baseName);

// Appends "yyyy/mm/dd hh:mm:ss [computer ]text" and CR LF, on a thread of its
// own. The line is dropped when the log mutex cannot be had within 100 ms.
void LogFile(CDllString text, int withComputer);
void LogFileGralm(const char* text, int withComputer);

// Writes the log's tail (at most its last MiB, from a line start) to the
// destination, newest line first, keeps only that tail in the log, then
// appends the older log named like the destination less its last 8
// characters, with ".lg1".
void RewindLogFile(const char* destination);

// "<code>: <the system's text for it>".
CDllString ErrorMessage(int code);

// Debug trace, active while "HKLM,Software\Norvale\Kestrom,Debug" reads
// "Yes" (any case).
bool DebugTraceActive();
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ClearDebugTrace();
// Shows the trace in its window (dialog 134) when the trace is active, then
// empties it.
void ShowDebugTrace();
// Tells the user that the trace is on.
void AnnounceDebug();
