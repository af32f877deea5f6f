// Whole-file reads and atomic replacement of user data files.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// NotRegular: a named pipe, a device or a socket sits at the name.
enum class FileError { None, NotFound, AccessDenied, NotRegular, Other };

// Reads the whole file into *out; anything but a regular file (a folder, a FIFO, a device) is refused
// (NotRegular for a FIFO, a device or a socket, reported as OpenRegular says).
FileError ReadWholeFile(const std::string& path, std::string* out);
// Writes bytes to a temporary file beside path, syncs it and renames it over path: a crash or a full
// disk leaves either the old file or the new one, never a mixture.
FileError ReplaceFileAtomically(const std::string& path, const std::string& bytes);
// The same without waiting for the disk: for the state files other programs poll, rewritten at every change
// of the radio's state from the window's thread.
FileError ReplaceStateFile(const std::string& path, const std::string& bytes);
// The same from a thread of its own, for the state file rewritten at every change of the radio's state: the
// window's thread hands the text over and goes on (a write and a rename can take milliseconds on a busy
// disk, and the readout would wait for them). While an older text of the same file still waits, the newer
// one takes its place: only the newest state is written. Texts of one file are written in the order given.
// A relative path names the file in the folder current when the text is handed over.
void ReplaceStateFileLater(const std::string& path, std::string bytes);
// Waits until every text handed over has been written or has failed.
void FlushStateFiles();
// The files whose latest write failed since the last call, in the order they failed (for the trace).
std::vector<std::string> TakeStateFileFailures();
// The one way every whole-file replacement is written: a fresh temporary file in the same folder created
// exclusively (never a planted file or link), synced, renamed over path, and the folder synced. A new
// file gets newFileMode less the umask, an existing one keeps its mode. A named pipe, a device or a
// socket at path (or where a link there leads) is not replaced (reported, errno EINVAL), nor is a folder
// (errno EISDIR). False with errno set on failure. With sync false nothing waits for the disk (readers still
// see the old or the new file whole): for a state file rewritten at every change, which a power cut may take
// back to an older state.
bool WriteReplacing(const std::string& path, const std::string& bytes, unsigned newFileMode,
                    bool sync = true);
// The same for a text given as pieces in order (written without joining them first).
bool WriteReplacing(const std::string& path, const std::vector<std::string_view>& pieces,
                    unsigned newFileMode, bool sync = true);
// Removes what a replacement killed mid-way left in the folder: the writer's hidden temporary files of the
// given file names or name endings, only regular files of this user untouched for a minute. The count.
int RemoveStaleReplacements(const std::string& folder, const std::vector<std::string>& names,
                            const std::vector<std::string>& extensions);
// Takes every access to the file away from all but its owner (for a file that holds a secret); the owner's
// own rights stay. False when the file is absent or its mode could not be changed.
bool MakeOwnerOnly(const std::string& path);
// Whether a regular file at path can be read or changed by users other than its owner.
bool IsOpenToOthers(const std::string& path);
// Appends bytes to the file, creating it readable by its owner only; a link, a named pipe or a device at
// path is refused (reported). False
// when the file could not be opened or not all bytes were written.
bool AppendPrivateFile(const std::string& path, std::string_view bytes);
// ---- every file the programs open: never a wait on what sits at the name ----
// Opens path (open(2) flags: O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT, O_APPEND or O_TRUNC as wanted)
// without waiting on it: a named pipe, a device or a socket at the name is neither waited on nor touched
// (it is looked at before the open, and the open itself does not block and is checked on its descriptor);
// it is reported (ReportNotRegularLeftAlone) and -1 comes back with errno EINVAL, and *notRegular (when
// given) is set. A folder gives -1 with errno EISDIR, unreported. Without followLink a symbolic link at the
// name is refused as well (ReportLinkLeftAlone, errno ELOOP). O_TRUNC empties only a regular file.
// The descriptor blocks as usual once opened; -1 with errno on any other failure.
int OpenRegular(const std::string& path, int flags, unsigned newFileMode, bool followLink,
                bool* notRegular = nullptr);
// The same as a stdio stream: mode "r", "rb", "w", "wb", "a" or "ab"; a symbolic link is followed (the
// file is one the operator chose). nullptr when it cannot be opened or is not a regular file.
std::FILE* OpenRegularFile(const std::string& path, const char* mode);
// A named pipe, a device or a socket found where a file goes is left alone and reported once per run: on
// the standard error, and kept for the program's own log (TakeLinkReports).
void ReportNotRegularLeftAlone(const std::string& path);
// Whether something other than a regular file, a folder or a symbolic link sits at path (a named pipe, a
// device, a socket); one found is reported as above.
bool IsSpecialFile(const std::string& path);
// ---- files the programs create in their own folder: never through a symbolic link ----
// A link found where such a file goes is left alone and reported: at once on the standard error, and kept
// for the program's own log, which takes the reports with TakeLinkReports once it is open.
void ReportLinkLeftAlone(const std::string& path);
std::vector<std::string> TakeLinkReports();
// Creates path empty (or truncates it) for writing as a text stream; a symbolic link at path is neither
// followed nor touched (reported, nullptr with errno ELOOP), and neither is a named pipe or a device
// (reported, nullptr with errno EINVAL). nullptr when it cannot be created.
std::FILE* CreateOwnFile(const std::string& path);
// The same for appending: path is created when absent, and a symbolic link, a named pipe or a device at
// path is neither followed nor touched (reported, nullptr).
std::FILE* AppendOwnFile(const std::string& path);
// Whether path itself is a symbolic link (whatever it leads to, or nowhere).
bool IsSymbolicLink(const std::string& path);
// Installs a shipped default: renames twin to name when no file is at name (a link there that leads
// nowhere is replaced, not followed). A twin that is a symbolic link is reported and left in place. True
// when the twin was installed.
bool InstallTwinFile(const std::string& twin, const std::string& name);
// A short description of the error for a message ("No such file or directory").
std::string FileErrorText(FileError e);

}  // namespace platform
