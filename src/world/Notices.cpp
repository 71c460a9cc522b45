/*
 * Keeps one replaceable handler in a function-local static; a notice runs it directly on the
 * caller's thread, with no queue.
 */
#include "world/Notices.h"

#include <utility>

namespace {

NoticeHandler& noticeHandler() {
    static NoticeHandler handler;
    return handler;
}

} // namespace

void setNoticeHandler(NoticeHandler handler) {
    noticeHandler() = std::move(handler);
}

void postNotice(NoticeKind kind, const std::string& text) {
    if (noticeHandler()) {
        noticeHandler()(kind, text);
    }
}
