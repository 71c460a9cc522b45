#pragma once

#include <functional>
#include <string>

// Messages about what happened to the world's blocks (a block picked up or put down, a machine
// assembled, the victory) reach the screen through this hook as well as the terminal, so the
// characters and the machines build and test without a window; the window installs its
// heads-up display at start-up. Main thread only.
enum class NoticeKind { Block, Machine };

using NoticeHandler = std::function<void(NoticeKind kind, const std::string& text)>;

void setNoticeHandler(NoticeHandler handler);
// Hands the text to the installed handler; does nothing while none is installed.
void postNotice(NoticeKind kind, const std::string& text);
