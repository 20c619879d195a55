#include "Vorrel/services/SingleInstance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <thread>

#include "base/Error.h"

// Connecting is the whole message, so there is nothing to parse and nobody to wait for.
namespace vorrel {
namespace {

/// Goes through the folder's descriptor, because the folder's own path may be longer than an address can be.
sockaddr_un addressIn(const FileDescriptor& folder) {
    sockaddr_un address{.sun_family = AF_UNIX};
    const std::string path = "/proc/self/fd/" + std::to_string(folder.get()) + "/.instance.socket";
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

FileDescriptor newSocket() {
    return FileDescriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

bool peerIsThisUser(const FileDescriptor& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

/// False on a file system without sockets. The lock matters more than being reachable, so that is no error.
FileDescriptor listenAt(const sockaddr_un& address) {
    unlink(address.sun_path);
    FileDescriptor listener = newSocket();
    if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(address.sun_path, 0600) != 0 || listen(listener.get(), SOMAXCONN) != 0) {
        return {};
    }
    return listener;
}

bool knockAt(const sockaddr_un& address) {
    const FileDescriptor connection = newSocket();
    return connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           peerIsThisUser(connection);
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const Path& dataFolder, std::chrono::milliseconds patience) {
    createPrivateDirectories(dataFolder);
    const FileDescriptor folder(open(dataFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    FileDescriptor lock(open((dataFolder / ".instance.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!folder || !lock) throwSystemError("open " + dataFolder.string());

    // The holder may be just starting, and not listen yet, or just ending.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) throwSystemError("lock " + dataFolder.string());
        if (knockAt(addressIn(folder))) return nullptr;
        if (std::chrono::steady_clock::now() > deadline) {
            throw Error(SingleInstanceError::unresponsive, "another Vorrel is using " + dataFolder.string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock), listenAt(addressIn(folder))));
}

SingleInstance::SingleInstance(FileDescriptor lock, FileDescriptor listener)
    : lock_(std::move(lock)), listener_(std::move(listener)) {}

SingleInstance::~SingleInstance() = default;

void SingleInstance::onReopen(std::function<void()> reopen) {
    if (!listener_) return;
    notifier_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, reopen = std::move(reopen)] {
        const FileDescriptor caller(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (caller && peerIsThisUser(caller)) reopen();
    });
}

}  // namespace vorrel
