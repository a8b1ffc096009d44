#pragma once
// Hands a private message to every descendant window of root that takes
// private messages, parents before their children; answers how many took it.
#include <cstdint>

class QWidget;

int BroadcastMessage(QWidget* root, int message, intptr_t wParam = 0, intptr_t lParam = 0);
