#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The umask can only be read by setting it: two threads doing that at once (the state-file writer and a
// settings save) could leave the process with a umask of 0, so it is read under a lock.
mode_t ProcessUmask() {
    static std::mutex reading;
    std::lock_guard<std::mutex> lk(reading);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

FileError FromErrno(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return FileError::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileError::AccessDenied;
        default:
            return FileError::Other;
    }
}

}  // namespace

FileError ReadWholeFile(const std::string& path, std::string* out) {
    out->clear();
    // Never a wait on a FIFO or device chosen by mistake; only a regular file is read.
    bool notRegular = false;
    int fd = OpenRegular(path, O_RDONLY, 0, true, &notRegular);
    if (fd < 0)
        return notRegular ? FileError::NotRegular : errno == EISDIR ? FileError::Other : FromErrno(errno);
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return FromErrno(e);
        }
        if (n == 0) break;
        out->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileError::None;
}

bool MakeOwnerOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & 077) == 0) return true;
    return ::chmod(path.c_str(), st.st_mode & 07700) == 0;
}

bool IsOpenToOthers(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0;
}

bool AppendPrivateFile(const std::string& path, std::string_view bytes) {
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, 0600, false);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

namespace {

bool WriteAll(int fd, const std::vector<std::string_view>& pieces) {
    size_t next = 0, done = 0;  // the first piece not wholly written, and its bytes already written
    while (next < pieces.size()) {
        iovec iov[256];
        int n = 0;
        size_t want = 0;
        for (size_t i = next; i < pieces.size() && n < 256; ++i, ++n) {
            const size_t skip = i == next ? done : 0;
            iov[n].iov_base = const_cast<char*>(pieces[i].data() + skip);
            iov[n].iov_len = pieces[i].size() - skip;
            want += iov[n].iov_len;
        }
        ssize_t w = ::writev(fd, iov, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0 && want > 0) {
            errno = EIO;  // no progress: never spin
            return false;
        }
        size_t left = static_cast<size_t>(w);
        while (next < pieces.size() && left >= pieces[next].size() - done) {
            left -= pieces[next].size() - done;
            ++next;
            done = 0;
        }
        done += left;
    }
    return true;
}

}  // namespace

bool WriteReplacing(const std::string& path, const std::string& bytes, unsigned newFileMode, bool sync) {
    return WriteReplacing(path, std::vector<std::string_view>{bytes}, newFileMode, sync);
}

bool WriteReplacing(const std::string& path, const std::vector<std::string_view>& pieces,
                    unsigned newFileMode, bool sync) {
    mode_t mode = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        // A named pipe or a device put where the file goes is not the file: it stays.
        if (!S_ISREG(st.st_mode)) {
            ReportNotRegularLeftAlone(path);
            errno = EINVAL;
            return false;
        }
        mode = st.st_mode & 07777;
    } else {
        mode = static_cast<mode_t>(newFileMode) & ~ProcessUmask();
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // A fresh name created exclusively: a file or link planted under a name we might use is never
    // opened, so the write cannot be turned onto another file.
    std::string tmp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    (void)::fchmod(fd, mode);  // the file's own mode; a failure here does not stop the write
    bool ok = WriteAll(fd, pieces) && (!sync || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    if (!sync) return true;
    // The rename itself survives a power cut only once the folder is on disk.
    const int dirfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd >= 0) {
        (void)::fsync(dirfd);
        ::close(dirfd);
    }
    return true;
}

namespace {
FileError Replace(const std::string& path, const std::string& bytes, bool sync) {
    struct stat st {};
    const bool there = ::stat(path.c_str(), &st) == 0;
    if (there && S_ISDIR(st.st_mode)) return FileError::Other;
    // A named pipe or a device put where the file goes is not the file: it stays.
    if (there && !S_ISREG(st.st_mode)) {
        ReportNotRegularLeftAlone(path);
        return FileError::NotRegular;
    }
    // A file we may not write stays untouched even where the folder would let us replace it.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return FileError::AccessDenied;
    if (!WriteReplacing(path, bytes, 0644, sync)) return FromErrno(errno);
    return FileError::None;
}
}  // namespace

FileError ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    return Replace(path, bytes, true);
}

FileError ReplaceStateFile(const std::string& path, const std::string& bytes) {
    return Replace(path, bytes, false);
}

namespace {

// The state-file writer: one thread, started at the first text handed over, kept to the process's end.
class StateFileWriter {
  public:
    void Hand(const std::string& path, std::string bytes) {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
        auto [it, fresh] = m_waiting.insert_or_assign(path, std::move(bytes));
        if (fresh) m_order.push_back(path);
        m_wake.notify_one();
    }
    void Flush() {
        std::unique_lock<std::mutex> lk(m_mutex);
        m_done.wait(lk, [this] { return m_order.empty() && !m_writing; });
    }
    std::vector<std::string> TakeFailures() {
        std::lock_guard<std::mutex> lk(m_mutex);
        return std::exchange(m_failures, {});
    }
    // What is still waiting is written before the process ends.
    ~StateFileWriter() {
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable()) m_thread.join();
    }

  private:
    void Run() {
        std::unique_lock<std::mutex> lk(m_mutex);
        for (;;) {
            m_wake.wait(lk, [this] { return m_stopping || !m_order.empty(); });
            if (m_order.empty()) return;  // stopping, nothing left
            const std::string path = std::move(m_order.front());
            m_order.pop_front();
            auto node = m_waiting.extract(path);
            m_writing = true;
            lk.unlock();
            const bool ok = Replace(path, node.mapped(), false) == FileError::None;
            lk.lock();
            m_writing = false;
            if (!ok) m_failures.push_back(path);
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::map<std::string, std::string> m_waiting;
    std::deque<std::string> m_order;
    std::vector<std::string> m_failures;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

StateFileWriter& Writer() {
    static StateFileWriter writer;
    return writer;
}

}  // namespace

void ReplaceStateFileLater(const std::string& path, std::string bytes) {
    // A name relative to the folder of now: the write comes later.
    std::string where = path;
    if (!where.empty() && where[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) where = std::string(cwd) + "/" + where;
    }
    Writer().Hand(where, std::move(bytes));
}

void FlushStateFiles() { Writer().Flush(); }

std::vector<std::string> TakeStateFileFailures() { return Writer().TakeFailures(); }

int RemoveStaleReplacements(const std::string& folder, const std::vector<std::string>& names,
                            const std::vector<std::string>& extensions) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return 0;
    auto ours = [&](const std::string& base) {
        for (const auto& n : names)
            if (base == n) return true;
        for (const auto& x : extensions)
            if (base.size() > x.size() && base.compare(base.size() - x.size(), x.size(), x) == 0) return true;
        return false;
    };
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // ".<name>.XXXXXX", the writer's own pattern.
        if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') continue;
        bool suffix = true;
        for (size_t i = name.size() - 6; i < name.size(); ++i)
            suffix = suffix && std::isalnum(static_cast<unsigned char>(name[i]));
        if (!suffix || !ours(name.substr(1, name.size() - 8))) continue;
        const std::string path = (folder.empty() ? "." : folder) + "/" + name;
        struct stat st {};
        // Never a link, a folder or another user's file; and one written in the last minute may be a save
        // of another program under way.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            now - st.st_mtime < 60)
            continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

namespace {
std::mutex g_linkReportsMutex;
std::vector<std::string> g_linkReports;
}  // namespace

void ReportLinkLeftAlone(const std::string& path) {
    const std::string text = "\"" + path + "\" is a symbolic link: left alone";
    std::fprintf(stderr, "%s\n", text.c_str());
    std::lock_guard<std::mutex> lock(g_linkReportsMutex);
    if (g_linkReports.size() < 64) g_linkReports.push_back(text);
}

std::vector<std::string> TakeLinkReports() {
    std::lock_guard<std::mutex> lock(g_linkReportsMutex);
    std::vector<std::string> out;
    out.swap(g_linkReports);
    return out;
}

namespace {
std::set<std::string> g_specialReported;  // under g_linkReportsMutex

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe, ";
    if (S_ISCHR(mode)) return "a character device, ";
    if (S_ISBLK(mode)) return "a block device, ";
    if (S_ISSOCK(mode)) return "a socket, ";
    return "";
}

// Something other than a regular file, a folder or a link.
bool Special(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode); }

void ReportSpecial(const std::string& path, mode_t mode) {
    const std::string text = "\"" + path + "\" is " + KindOf(mode) + "not a regular file: left alone";
    std::lock_guard<std::mutex> lock(g_linkReportsMutex);
    // A file polled every second would otherwise fill the standard error with the same line.
    if (g_specialReported.size() >= 64 || !g_specialReported.insert(text).second) return;
    std::fprintf(stderr, "%s\n", text.c_str());
    if (g_linkReports.size() < 64) g_linkReports.push_back(text);
}
}  // namespace

void ReportNotRegularLeftAlone(const std::string& path) {
    struct stat st {};
    ReportSpecial(path, ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0);
}

bool IsSpecialFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !Special(st.st_mode)) return false;
    ReportSpecial(path, st.st_mode);
    return true;
}

int OpenRegular(const std::string& path, int flags, unsigned newFileMode, bool followLink, bool* notRegular) {
    if (notRegular) *notRegular = false;
    auto refuse = [&](mode_t mode) {
        ReportSpecial(path, mode);
        if (notRegular) *notRegular = true;
        errno = EINVAL;
        return -1;
    };
    // A look first, so that a device is not even opened (opening a serial port raises its lines).
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0 && Special(st.st_mode))
        return refuse(st.st_mode);
    // Then an open that cannot wait (a named pipe put there meanwhile opens at once or fails with ENXIO),
    // checked on its own descriptor; emptying waits until the file is known to be a regular one.
    const bool truncate = (flags & O_TRUNC) != 0;
    const int fd = ::open(
        path.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW),
        static_cast<mode_t>(newFileMode));
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP && !followLink) {
            ReportLinkLeftAlone(path);
        } else if (e == ENXIO && ::stat(path.c_str(), &st) == 0 && Special(st.st_mode)) {
            return refuse(st.st_mode);
        }
        errno = e;
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        return refuse(st.st_mode);
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) (void)::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

std::FILE* OpenRegularFile(const std::string& path, const char* mode) {
    const char m = mode ? mode[0] : 'r';
    const int flags = m == 'w'   ? O_WRONLY | O_CREAT | O_TRUNC
                      : m == 'a' ? O_WRONLY | O_CREAT | O_APPEND
                                 : O_RDONLY;
    const int fd = OpenRegular(path, flags, 0644, true);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

namespace {
// An operator's or the program's own file opened without following a link at its name; a link, a named
// pipe or a device found there is reported and left alone.
std::FILE* OpenOwnFile(const std::string& path, int how, const char* mode) {
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | how, 0644, false);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}
}  // namespace

std::FILE* CreateOwnFile(const std::string& path) { return OpenOwnFile(path, O_TRUNC, "w"); }

std::FILE* AppendOwnFile(const std::string& path) { return OpenOwnFile(path, O_APPEND, "a"); }

bool IsSymbolicLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool InstallTwinFile(const std::string& twin, const std::string& name) {
    struct stat st {};
    // An existing file is never replaced, even one that cannot be read.
    if (::stat(name.c_str(), &st) == 0 || errno != ENOENT) return false;
    if (::lstat(twin.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        ReportLinkLeftAlone(twin);
        return false;
    }
    if (::rename(twin.c_str(), name.c_str()) != 0) return false;
    // A link swapped in for the twin between the look and the rename is taken back out.
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        ::unlink(name.c_str());
        ReportLinkLeftAlone(twin);
        return false;
    }
    return true;
}

std::string FileErrorText(FileError e) {
    switch (e) {
        case FileError::None:
            return "no error";
        case FileError::NotFound:
            return "the file or its folder does not exist";
        case FileError::AccessDenied:
            return "access denied";
        case FileError::NotRegular:
            return "a named pipe or a device is at that name, not a regular file";
        case FileError::Other:
            break;
    }
    return "the file could not be read or written";
}

}  // namespace platform
