/*
 * Hands changes from the watching thread to a waiting one.
 */
#include "platform/folder_watch.h"

#include <chrono>

namespace kfk {

void FolderWatch::NoteChange() {
    {
        // Without the lock, a waiter between its test and its sleep could miss the notice.
        std::lock_guard<std::mutex> lock(mutex_);
        changed_ = true;
    }
    seen_.notify_all();
}

bool FolderWatch::WaitForChange(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return seen_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return changed_.load(); });
}

}  // namespace kfk
