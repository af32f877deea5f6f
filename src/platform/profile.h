// INI files with the rules of the Windows profile functions:
//  - section and key names match without regard to letter case and to blanks around them;
//  - the first occurrence of a section or key wins;
//  - values are trimmed of surrounding blanks and of one pair of enclosing quotes;
//  - a value is cut to the buffer size less one; a missing file, section or key gives the default;
//  - a write replaces the key's line in place, or appends the key to its section, or appends the section;
//  - unknown lines, comments and the formatting of unchanged lines are kept byte for byte, and so are the
//    file's line ends (CR LF or LF; new lines take the file's own);
//  - a file is read once into one buffer and split into lines; a section's keys are indexed at its first
//    lookup; reads check the file's status once per batch (or once per read outside a batch) and parse
//    again only when it changed;
//  - a write that leaves the value as a read would give it does not touch the file; otherwise the file is
//    replaced atomically (an exclusively created temporary file beside it, then rename), so a crash or a
//    full disk never leaves a half-written file. A symbolic link is written through (its target is
//    replaced, the link kept); a file without write permission is not replaced. New files are created
//    with mode 0600 (they may hold secrets);
//  - a named pipe, a device or a socket at the name is never waited on: it is reported
//    (platform::ReportNotRegularLeftAlone), reads give the defaults and writes leave it alone (FALSE).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/wintypes.h"

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                               DWORD size, const char* path);
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* path);
// key == nullptr deletes the section; value == nullptr deletes the key. FALSE when the file could not be
// written.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path);

namespace platform {
struct ProfileDoc;

// Why the last write or batch commit of this thread failed (the file and the system's reason).
std::string LastProfileError();

// Whether a write of the file would succeed now, found by the write itself: an existing file is replaced
// by the text it holds, the way every change replaces it (its read-only mark respected, a fresh file
// beside it renamed over it); for a file not there yet, the folder must take a new file. False with
// LastProfileError set.
bool ProfileWritable(const std::string& path);

// The file as parsed at one moment; later writes do not change it.
class ProfileSnapshot {
  public:
    static ProfileSnapshot Take(const std::string& path);      // empty when the file is absent or unreadable
    static ProfileSnapshot FromText(const std::string& text);  // a file's text, parsed as a read parses it
    bool Loaded() const { return m_doc != nullptr; }
    // The value as a read gives it (trimmed, unquoted, not cut); false when the key is absent.
    bool Find(const std::string& section, const std::string& key, std::string* value) const;
    // The file's text as it was, up to `limit` bytes.
    std::string Text(size_t limit) const;

  private:
    std::shared_ptr<const ProfileDoc> m_doc;
};

// Called with every section and key read (tests list the keys a program reads); null for none.
using ProfileReadHook =
    std::function<void(const std::string& path, const std::string& section, const std::string& key)>;
void SetProfileReadHook(ProfileReadHook hook);

// A value as a read would give it back once written: trimmed of blanks and of one pair of quotes.
std::string ProfileValueAsRead(const std::string& value);

// Convenience form: the value as read through a buffer of bufferSize bytes.
std::string GetProfileText(const std::string& section, const std::string& key, const std::string& defaultText,
                           const std::string& path, DWORD bufferSize = 256);

// While a batch is open for a path, reads check the file once and writes change the in-memory copy;
// closing the batch writes the file once, and only when something changed. Used by the load and save
// chains so that a few hundred keys cost one status check and at most one file replacement.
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
