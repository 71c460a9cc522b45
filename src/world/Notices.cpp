#include "world/Notices.h"

namespace {

NoticeHandler noticeHandler = nullptr;

} // namespace

void setNoticeHandler(NoticeHandler handler) {
    noticeHandler = handler;
}

void postNotice(NoticeKind kind, const std::string& text) {
    if (noticeHandler != nullptr) {
        noticeHandler(kind, text);
    }
}
