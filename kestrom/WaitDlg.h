#pragma once

#include <string>

// The progress window as plain functions over a handle, for the record
// database. A null handle is ignored.

// A window of template 201, opened without Cancel.
void* WaitDlgOpen();
void WaitDlgSetRange(void* handle, long n);
void WaitDlgSetText(void* handle, int stringNumber);
void WaitDlgSetProgress(void* handle, long n);
void WaitDlgSetProgressCount(void* handle, int a, int b);
long WaitDlgGetProgress(void* handle);
// Shows the text of an operation (string 1400 + operation) with the name in
// double quotes for "%1"; operation 2 with a name beginning with '@' is the
// extraction of records to recompute (string 1405).
void WaitDlgSetOper(void* handle, int operation, const char* name);
// Closes and deletes the window.
void WaitDlgClose(void* handle);

// The text WaitDlgSetOper shows.
std::string WaitDlgOperText(int operation, const char* name);
