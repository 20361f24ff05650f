// Folder changes on Linux: inotify, read by a thread that sleeps in poll
// until the system has an event or the watch ends (a byte on a pipe).
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <thread>

#include "platform/folder_watch.h"

namespace kfk {

struct FolderWatch::Impl {
    int notify = -1;
    int stop[2] = {-1, -1};
    std::thread thread;
};

FolderWatch::FolderWatch(const u16& folder) : impl_(std::make_unique<Impl>()) {
    Impl& w = *impl_;
    w.notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (w.notify < 0) return;
    const std::string path = U16ToUtf8(folder);
    if (::inotify_add_watch(w.notify, path.c_str(),
                            IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                                IN_ATTRIB) < 0 ||
        ::pipe2(w.stop, O_CLOEXEC) != 0) {
        ::close(w.notify);
        w.notify = -1;
        return;
    }
    watching_ = true;
    w.thread = std::thread([this] {
        Impl& i = *impl_;
        char buffer[4096];
        for (;;) {
            pollfd fds[2] = {{i.notify, POLLIN, 0}, {i.stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            bool any = false;
            while (::read(i.notify, buffer, sizeof buffer) > 0) any = true;
            if (any) NoteChange();
        }
    });
}

FolderWatch::~FolderWatch() {
    Impl& w = *impl_;
    if (w.thread.joinable()) {
        const char stop = 1;
        (void)!::write(w.stop[1], &stop, 1);
        w.thread.join();
    }
    for (int fd : {w.notify, w.stop[0], w.stop[1]})
        if (fd >= 0) ::close(fd);
}

}  // namespace kfk
