// Notice of changes in a folder: the system tells a waiting thread when a
// file in it is written, made, renamed or removed (no polling), and the
// program asks, when it suits it, whether anything happened since it last
// asked. What changed is for the asker to find out (file stamps).
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/text.h"

namespace kfk {

class FolderWatch {
public:
    // Starts watching folder (not its subfolders). A folder that cannot be
    // watched gives a watch that never sees a change (Watching() false).
    explicit FolderWatch(const u16& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Watching() const { return watching_; }
    // Whether a change was seen since the last call; clears the mark.
    bool TakeChange() { return changed_.exchange(false); }
    // Waits until a change has been seen (up to milliseconds), for tests
    // that write a file from outside and look at what the program makes of it.
    bool WaitForChange(int milliseconds);

    // The watching thread: a change was seen.
    void NoteChange();

private:
    struct Impl;   // per platform: the system's handles and the thread
    std::unique_ptr<Impl> impl_;
    bool watching_ = false;
    std::atomic<bool> changed_{false};
    std::mutex mutex_;
    std::condition_variable seen_;
};

}  // namespace kfk
