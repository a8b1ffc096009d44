#pragma once
// The window a message box, dialog or file chooser opened now belongs to.
#include <QWidget>

namespace platformui {

// The active window, or none when that is the splash window: the splash
// deletes itself on its timer, and would delete a box parented to it while
// the box is still open (and then its owner deletes it a second time).
QWidget* DialogParent();

}  // namespace platformui
