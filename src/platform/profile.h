// INI files with the rules of the Windows profile functions:
//  - section and key names match without regard to letter case and to blanks around them;
//  - the first occurrence of a section or key wins;
//  - values are trimmed of surrounding blanks and of one pair of enclosing quotes;
//  - a value is cut to the buffer size less one; a missing file, section or key gives the default;
//  - a write replaces the key's line in place, or appends the key to its section, or appends the section;
//  - unknown lines are kept; files are read with CR LF or LF and written with LF;
//  - every write replaces the file atomically (temporary file, then rename), so a crash or a full disk
//    never leaves a half-written file. New files are created with mode 0600 (they may hold secrets).
#pragma once

#include <string>

#include "platform/wintypes.h"

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                               DWORD size, const char* path);
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* path);
// key == nullptr deletes the section; value == nullptr deletes the key. FALSE when the file could not be
// written.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path);

namespace platform {
// Convenience form: the value as read through a buffer of bufferSize bytes.
std::string GetProfileText(const std::string& section, const std::string& key, const std::string& defaultText,
                           const std::string& path, DWORD bufferSize = 256);

// While a batch is open for a path, writes to it change an in-memory copy; closing the batch writes the
// file once. Used by long save chains so that a few hundred keys cost one file replacement.
class ProfileBatch {
  public:
    explicit ProfileBatch(const std::string& path);
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
    bool Commit();  // writes now; false when the file could not be written

  private:
    std::string m_path;
};
}  // namespace platform
