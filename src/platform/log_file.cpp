#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"

namespace {
// What buffered levels gather before one write.
constexpr std::size_t kBufferBytes = 8192;
}  // namespace

namespace platform {

LogFile::~LogFile() { Close(); }

bool LogFile::IsOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fd >= 0;
}

long LogFile::Size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_size;
}

bool LogFile::Create(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLocked();
    // A link, a named pipe or a device planted under the log's name is neither followed, waited on nor
    // truncated (it is reported): the log stays closed.
    m_fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC, 0644, false);
    m_size = 0;
    return m_fd >= 0;
}

void LogFile::SetBuffered(bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!on) FlushLocked();
    m_buffered = on;
}

void LogFile::Write(const char* bytes, std::size_t len) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0 || len == 0) return;
    m_size += static_cast<long>(len);
    if (!m_buffered) {
        WriteOut(bytes, len);
        return;
    }
    if (m_buffer.size() + len > kBufferBytes) FlushLocked();
    if (len >= kBufferBytes) {
        WriteOut(bytes, len);
        return;
    }
    m_buffer.append(bytes, len);
}

void LogFile::Flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    FlushLocked();
}

void LogFile::FlushLocked() {
    if (m_buffer.empty()) return;
    WriteOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

void LogFile::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLocked();
}

void LogFile::CloseLocked() {
    if (m_fd < 0) return;
    FlushLocked();
    ::close(m_fd);
    m_fd = -1;
}

void LogFile::WriteOut(const char* bytes, std::size_t len) {
    // A full disk or a signal may cut a write short: the rest follows, and a failed write is dropped (the
    // log never stops the program).
    while (len > 0) {
        const ssize_t n = ::write(m_fd, bytes, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        len -= static_cast<std::size_t>(n);
    }
}

}  // namespace platform
