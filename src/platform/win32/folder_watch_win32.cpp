// Folder changes on Windows: a change notification handle, waited on by a
// thread together with an event that ends the watch.
#include <windows.h>

#include <thread>

#include "platform/folder_watch.h"
#include "platform/win32/wide.h"

namespace kfk {

struct FolderWatch::Impl {
    HANDLE change = INVALID_HANDLE_VALUE;
    HANDLE stop = nullptr;
    std::thread thread;
};

FolderWatch::FolderWatch(const u16& folder) : impl_(std::make_unique<Impl>()) {
    Impl& w = *impl_;
    w.change = FindFirstChangeNotificationW(
        Wide(folder), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (w.change == INVALID_HANDLE_VALUE) return;
    w.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!w.stop) {
        FindCloseChangeNotification(w.change);
        w.change = INVALID_HANDLE_VALUE;
        return;
    }
    watching_ = true;
    w.thread = std::thread([this] {
        Impl& i = *impl_;
        const HANDLE handles[2] = {i.stop, i.change};
        for (;;) {
            const DWORD got = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
            if (got != WAIT_OBJECT_0 + 1) return;   // stopped, or the handle is gone
            NoteChange();
            if (!FindNextChangeNotification(i.change)) return;
        }
    });
}

FolderWatch::~FolderWatch() {
    Impl& w = *impl_;
    if (w.thread.joinable()) {
        SetEvent(w.stop);
        w.thread.join();
    }
    if (w.change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(w.change);
    if (w.stop) CloseHandle(w.stop);
}

}  // namespace kfk
