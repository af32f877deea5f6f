// An append-only text log for the program's diagnostics: each Write is one write() to the file (or, when
// buffered, joins the buffer that goes out as one write() when full), so a line reaches the file whole and
// nothing seeks; the file's size is counted here instead of asked of the file.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace platform {

class LogFile {
  public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates path empty (or truncates it) for writing; false when it cannot be created. A symbolic link, a
    // named pipe or a device at path is neither followed, waited on nor touched: reported, false.
    bool Create(const std::string& path);
    bool IsOpen() const;
    // Appends bytes. Unbuffered, they go out at once in one write(); buffered, they wait in memory until the
    // buffer would overflow, Flush() or Close().
    void Write(const char* bytes, std::size_t len);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    void SetBuffered(bool on);
    void Flush();
    void Close();
    // Bytes written to the file so far, buffered ones included.
    long Size() const;

  private:
    void FlushLocked();
    void CloseLocked();
    void WriteOut(const char* bytes, std::size_t len);

    // The program writes from its window's thread; the lock only keeps a stray writer from another
    // thread from tearing a line.
    mutable std::mutex m_mutex;
    int m_fd = -1;
    long m_size = 0;
    bool m_buffered = false;
    std::string m_buffer;
};

}  // namespace platform
