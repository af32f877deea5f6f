#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// A section header line gives its name; other lines give nothing.
bool SectionName(const std::string& line, std::string* name) {
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

bool KeyLine(const std::string& line, std::string* key, std::string* value) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(line.substr(0, eq));
    if (value) *value = line.substr(eq + 1);
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return lines;
}

bool ReadWhole(const std::string& path, std::string* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    out->clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return !failed;
}

// Writes the lines to a temporary file beside the target and renames it over the target.
bool ReplaceFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += '\n';
    }
    mode_t mode = 0600;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::fchmod(fd, mode);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t w = ::write(fd, text.data() + done, text.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

struct Batch {
    int depth = 0;
    bool dirty = false;
    bool loaded = false;
    std::vector<std::string> lines;
};

std::map<std::string, Batch>& Batches() {
    static std::map<std::string, Batch> b;
    return b;
}

// Parsed files, so that a load chain of hundreds of reads parses its file once. An entry is used only while
// the file's identity, size and modification time are unchanged; our own writes replace the file (a new
// inode), so they never meet a stale entry.
struct ParsedFile {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    std::shared_ptr<const std::vector<std::string>> lines;
};

std::shared_ptr<const std::vector<std::string>> ReadParsed(const std::string& path) {
    static std::mutex m;
    static std::map<std::string, ParsedFile> cache;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    std::lock_guard<std::mutex> lk(m);
    ParsedFile& e = cache[path];
    if (e.lines && e.dev == st.st_dev && e.ino == st.st_ino && e.size == st.st_size &&
        e.mtime.tv_sec == st.st_mtim.tv_sec && e.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return e.lines;
    std::string text;
    if (!ReadWhole(path, &text)) {
        cache.erase(path);
        return nullptr;
    }
    e.dev = st.st_dev;
    e.ino = st.st_ino;
    e.size = st.st_size;
    e.mtime = st.st_mtim;
    e.lines = std::make_shared<const std::vector<std::string>>(SplitLines(text));
    return e.lines;
}

bool LoadLines(const std::string& path, std::vector<std::string>* lines) {
    auto it = Batches().find(path);
    if (it != Batches().end() && it->second.loaded) {
        *lines = it->second.lines;
        return true;
    }
    auto parsed = ReadParsed(path);
    if (!parsed) {
        lines->clear();
        return false;
    }
    *lines = *parsed;
    return true;
}

bool StoreLines(const std::string& path, const std::vector<std::string>& lines) {
    auto it = Batches().find(path);
    if (it != Batches().end()) {
        it->second.lines = lines;
        it->second.loaded = true;
        it->second.dirty = true;
        return true;
    }
    return ReplaceFile(path, lines);
}

// Finds the value of section/key in lines; false when absent.
bool Lookup(const std::vector<std::string>& lines, const std::string& section, const std::string& key,
            std::string* value) {
    std::string want = Trim(section), wantKey = Trim(key);
    bool inSection = false, seenSection = false;
    for (const auto& line : lines) {
        std::string name;
        if (SectionName(line, &name)) {
            if (inSection) return false;  // only the first occurrence of the section counts
            inSection = !seenSection && SameName(name, want);
            if (inSection) seenSection = true;
            continue;
        }
        if (!inSection) continue;
        std::string k, v;
        if (KeyLine(line, &k, &v) && SameName(k, wantKey)) {
            *value = v;
            return true;
        }
    }
    return false;
}

std::string Unquote(std::string v) {
    v = Trim(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                               DWORD size, const char* path) {
    if (!buffer || size == 0) return 0;
    std::string result = defaultText ? Trim(defaultText) : std::string();
    if (section && key && path) {
        std::string v;
        auto batch = Batches().find(path);
        if (batch != Batches().end() && batch->second.loaded) {
            if (Lookup(batch->second.lines, section, key, &v)) result = Unquote(v);
        } else if (auto parsed = ReadParsed(path)) {
            if (Lookup(*parsed, section, key, &v)) result = Unquote(v);
        }
    }
    size_t n = std::min<size_t>(result.size(), size - 1);
    std::memcpy(buffer, result.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* path) {
    char buf[64];
    std::string def = std::to_string(defaultValue);
    GetPrivateProfileStringA(section, key, def.c_str(), buf, sizeof buf, path);
    return static_cast<UINT>(std::atoi(buf));
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path) {
    if (!section || !path) return FALSE;
    std::vector<std::string> lines;
    // A file that exists but cannot be read is left alone: writing now would replace it with one key.
    if (!LoadLines(path, &lines) && ::access(path, F_OK) == 0) return FALSE;
    std::string want = Trim(section);
    // Locate the first occurrence of the section: [begin, end) are its lines after the header.
    size_t header = lines.size(), end = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (!SectionName(lines[i], &name)) continue;
        if (header == lines.size()) {
            if (SameName(name, want)) header = i;
        } else {
            end = i;
            break;
        }
    }
    if (header == lines.size()) {
        if (!key || !value) return TRUE;  // nothing to delete
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
        lines.push_back("[" + want + "]");
        lines.push_back(Trim(key) + "=" + value);
        return StoreLines(path, lines) ? TRUE : FALSE;
    }
    if (!key) {
        lines.erase(lines.begin() + static_cast<long>(header), lines.begin() + static_cast<long>(end));
        return StoreLines(path, lines) ? TRUE : FALSE;
    }
    std::string wantKey = Trim(key);
    size_t lastKey = header;
    for (size_t i = header + 1; i < end; ++i) {
        std::string k;
        if (!KeyLine(lines[i], &k, nullptr)) continue;
        if (SameName(k, wantKey)) {
            if (value)
                lines[i] = wantKey + "=" + value;
            else
                lines.erase(lines.begin() + static_cast<long>(i));
            return StoreLines(path, lines) ? TRUE : FALSE;
        }
        lastKey = i;
    }
    if (!value) return TRUE;
    // Append after the section's last key line, so blank separator lines stay between sections.
    size_t at = lastKey + 1;
    lines.insert(lines.begin() + static_cast<long>(at), wantKey + "=" + value);
    return StoreLines(path, lines) ? TRUE : FALSE;
}

std::string platform::GetProfileText(const std::string& section, const std::string& key,
                                     const std::string& defaultText, const std::string& path,
                                     DWORD bufferSize) {
    std::vector<char> buf(bufferSize ? bufferSize : 1);
    GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(), buf.data(),
                             static_cast<DWORD>(buf.size()), path.c_str());
    return std::string(buf.data());
}

platform::ProfileBatch::ProfileBatch(const std::string& path) : m_path(path) { ++Batches()[m_path].depth; }

platform::ProfileBatch::~ProfileBatch() {
    auto it = Batches().find(m_path);
    if (it == Batches().end()) return;
    if (--it->second.depth > 0) return;
    Commit();
    Batches().erase(m_path);
}

bool platform::ProfileBatch::Commit() {
    auto it = Batches().find(m_path);
    if (it == Batches().end() || !it->second.dirty) return true;
    if (!ReplaceFile(m_path, it->second.lines)) return false;
    it->second.dirty = false;
    return true;
}
