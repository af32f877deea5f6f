// A logging program on a pseudo-terminal: it writes ";"-terminated CAT commands to the program's
// logging-program port (path() is the end the program opens) and collects what the program answers.
#pragma once

#include <string>
#include <vector>

namespace peers {

class PtyLogger {
  public:
    PtyLogger();
    ~PtyLogger();
    PtyLogger(const PtyLogger&) = delete;
    PtyLogger& operator=(const PtyLogger&) = delete;

    bool ok() const { return m_master >= 0; }
    const std::string& path() const { return m_path; }

    // Writes the bytes as they are (a command may be cut anywhere by the caller).
    void Send(const std::string& bytes);
    // Collects what arrived, waiting up to waitMs for the first byte and then for stragglers.
    void Collect(int waitMs = 0);
    // Every complete text received (with its ";"), and the raw bytes, since the last Clear().
    std::vector<std::string> Texts() const;
    const std::string& Raw() const { return m_raw; }
    void Clear() { m_raw.clear(); }
    // Collects as Collect does, then hands over the raw bytes since the last Clear() and clears them.
    std::string Take(int waitMs = 0) {
        Collect(waitMs);
        std::string bytes = m_raw;
        Clear();
        return bytes;
    }

  private:
    int m_master = -1;
    std::string m_path;
    std::string m_raw;
};

}  // namespace peers
