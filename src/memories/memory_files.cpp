// The File menu of the station memories: New, Open, Close, Save, Save As, Import and Export, the start-up
// reload, and the start of the radio-memory transfer.
//
// Rules that keep the operator's list safe: a file is replaced atomically; "modified" is cleared only by
// a write that succeeded; a save that is cancelled or fails stops the Close, Open, Import or Exit that
// asked for it; Open and Import read into a new list and replace the current one only when the whole file
// was read.
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_store.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "memories/memories.h"
#include "memories/memory_formats.h"
#include "panel/swl_panel.h"
#include "platform/file_dialog.h"
#include "platform/file_io.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/ids.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

const char kRmyFilter[] = "Memory Files(*.rmy)|*.rmy|All files(*.*)|*.*||";
const char kCdfFilter[] = "Memory Files(*.cdf)|*.cdf|All files(*.*)|*.*||";

// The open file's name, kept with the "MEMORY FILE" setting.
void SetMemoryFileName(const std::string& name) {
    g_memory_file_name = name;
    g_memoryfile = name;
}

// Asks for a file; "" when cancelled.
std::string AskFile(bool open, const char* ext, const char* filter, const char* title = nullptr) {
    SetMemoryCrash(1);
    CFileDialog dlg(open ? TRUE : FALSE, ext, nullptr,
                    open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter, g_mainwin);
    if (title) dlg.m_title = title;
    if (dlg.DoModal() != IDOK) return "";
    return dlg.GetPathName();
}

void StationListChanged() {
    g_stationindexok = 0;
    if (g_stationwnd.GetSafeHwnd()) g_stationwnd.FillList();
}

void ShowWriteError(const std::string& path, platform::FileError e) {
    AfxMessageBox("Unable to save the memory file: " + path + "\n" + platform::FileErrorText(e) +
                      ".\nThe memories are kept; save them under another name.",
                  MB_OK | MB_ICONERROR);
}

// Loads a ".rmy" file into a new list; the current list is replaced only on success.
enum class LoadResult { Ok, NotFound, FileError, BadArchive };
LoadResult LoadArchive(const std::string& path, std::string* why) {
    std::string bytes;
    const platform::FileError e = platform::ReadWholeFile(path, &bytes);
    if (e == platform::FileError::NotFound) return LoadResult::NotFound;
    if (e != platform::FileError::None) {
        *why = platform::FileErrorText(e);
        return LoadResult::FileError;
    }
    StationList list;
    if (!ReadStationArchive(bytes, &list, why)) return LoadResult::BadArchive;
    g_station_list = std::move(list);
    return LoadResult::Ok;
}

// Writes the list to path; true when the file is complete on disk.
bool WriteArchive(const std::string& path, platform::FileError* error) {
    *error = platform::ReplaceFileAtomically(path, WriteStationArchive(g_station_list));
    return *error == platform::FileError::None;
}

// Runs the Close that Open and Import start when the list is modified; false when the list is still
// modified (the operator cancelled, or the save did not happen).
bool CloseIfModified(CMainWin* win) {
    if (!g_memory_modified) return true;
    win->CloseMemoryFile();
    return !g_memory_modified;
}

}  // namespace

// Saves the list under its name, asking for one when it has none. True when the list is on disk.
bool SaveMemoryFile() {
    if (g_memory_file_name.empty() || g_memory_file_name == "NONAME") {
        const std::string path = AskFile(false, "rmy", kRmyFilter);
        if (path.empty()) return false;
        SetMemoryFileName(path);
    }
    platform::FileError e;
    if (!WriteArchive(g_memory_file_name, &e)) {
        ShowWriteError(g_memory_file_name, e);
        return false;
    }
    g_memory_modified = 0;
    return true;
}

void CMainWin::OnFileSave() { SaveMemoryFile(); }

void CMainWin::SaveMemoryFileAs() {
    const std::string path = AskFile(false, "rmy", kRmyFilter);
    if (path.empty()) return;
    platform::FileError e;
    if (!WriteArchive(path, &e)) {
        if (e == platform::FileError::AccessDenied)
            MessageBox("ERROR: Access to File Denied", "CFileException", MB_OK);
        else
            ShowWriteError(path, e);
        return;
    }
    SetMemoryFileName(path);
    g_memory_modified = 0;
    if (g_stationwnd.GetSafeHwnd()) g_stationwnd.ShowFileName();
}

void CMainWin::CloseMemoryFile() {
    if (g_memory_modified) {
        const int answer = MessageBox(g_memory_file_name + " \n has been modified ... Save Changes?", "",
                                      MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        // A save that did not happen keeps the list: nothing the operator has not saved is thrown away.
        if (answer == IDYES && !SaveMemoryFile()) return;
    }
    FreeStationList();
    SetMemoryFileName("NONAME");
    g_memory_modified = 0;
    StationListChanged();
}

void CMainWin::OpenMemoryFile() {
    WriteTrace("OpenFile");
    if (g_memory_modified) {
        WriteTrace("data modified close file");
        if (!CloseIfModified(this)) {
            WriteTrace("data modified");
            return;
        }
    }
    WriteTrace("crash 2");
    SetMemoryCrash(1);
    WriteTrace("crash 3");
    CFileDialog dlg(TRUE, "rmy", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kRmyFilter, this);
    dlg.m_title = "Open Memory File";
    WriteTrace("crash 4");
    if (dlg.DoModal() != IDOK) {
        WriteTrace("cancelled");
        return;
    }
    WriteTrace("back from filedialog.domodal");
    std::string name = dlg.GetPathName();
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if (ext != ".rmy" && ext != ".RMY") name = "NONAME";
    WriteTrace("update filename");
    WriteTrace("try start");
    std::string why;
    const LoadResult r = name == "NONAME" ? LoadResult::NotFound : LoadArchive(name, &why);
    WriteTrace("try end");
    switch (r) {
        case LoadResult::Ok:
            WriteTrace("Free station memory");
            SetMemoryFileName(name);
            WriteTrace("call loadlist");
            g_memory_modified = 0;
            StationListChanged();
            break;
        case LoadResult::NotFound:
            MessageBox("Unable to locate file: " + name, "Error- File Not Found", MB_OK);
            break;
        case LoadResult::FileError:
            MessageBox("Unable to read the memory file: " + name + "\n" + why + ".", "Error- Memory File",
                       MB_OK | MB_ICONERROR);
            break;
        case LoadResult::BadArchive:
            MessageBox("The file " + name + " is not a valid memory file: " + why + ".", "Error- Memory File",
                       MB_OK | MB_ICONERROR);
            break;
    }
    WriteTrace("End OpenFile");
}

void CMainWin::ReloadMemoryFile() {
    if (!g_memoryfile.empty()) g_memory_file_name = g_memoryfile;
    if (!g_memory_file_name.empty() && g_memory_file_name != "NONAME") {
        std::string why;
        if (LoadArchive(g_memory_file_name, &why) == LoadResult::Ok) g_memory_modified = 0;
    }
    g_stationindexok = 0;
}

void CMainWin::ExportMemories() {
    WriteTrace("Export 1");
    const std::string path = AskFile(false, "cdf", kCdfFilter);
    if (path.empty()) return;
    WriteTrace("Export 2");
    std::string text;
    for (const auto& s : g_station_list) {
        if (s->split_frequency > 0.0001) WriteTrace("Export 2.71");
        text += FormatCdfLine(*s) + "\r\n";
    }
    const platform::FileError e = platform::ReplaceFileAtomically(path, text);
    if (e != platform::FileError::None) {
        MessageBox("Unable to write the export file: " + path + "\n" + platform::FileErrorText(e) + ".",
                   "Error- Export", MB_OK | MB_ICONERROR);
        return;
    }
    WriteTrace("Export 5");
}

void CMainWin::ImportMemories() {
    if (g_memory_modified && !CloseIfModified(this)) return;
    WriteTrace(strprintf("Importfile1 %d", 1));
    const std::string path = AskFile(true, "cdf", kCdfFilter);
    if (path.empty()) return;
    WriteTrace("import prog 2");
    std::string text;
    const platform::FileError e = platform::ReadWholeFile(path, &text);
    WriteTrace("import prog 3");
    if (e != platform::FileError::None) {
        // The current list stays as it was.
        MessageBox("Unable to open the import file: " + path + "\n" + platform::FileErrorText(e) + ".",
                   "Error- Import", MB_OK | MB_ICONERROR);
        WriteTrace("import exit");
        return;
    }
    WriteTrace("import prog 4");
    StationList list;
    for (const std::string& line : SplitCdfLines(text)) list.push_back(ParseCdfLine(line));
    WriteTrace("import prog 5");
    g_station_list = std::move(list);
    SetMemoryFileName("NONAME");
    WriteTrace("import prog 6");
    StationListChanged();
    g_memory_modified = 1;
    WriteTrace("import exit");
}

// ---- Radio memories to and from a ".cdf" file ----

namespace {

// The front panel's save-memories and restore-memories buttons.
constexpr int kSaveMemoriesButton = 114;
constexpr int kRestoreMemoriesButton = 40143;

void StartMemoryTransfer(bool save) {
    if (!(g_tentec || g_yaesu || g_omni7) || g_omni7fp) {
        MessageBox(g_mainwin,
                   save ? "Radio memory save not supported on this radio.\n"
                        : "Radio memory restore not supported on this radio.\n",
                   "", MB_OK);
        return;
    }
    const std::string path = AskFile(!save, "cdf", kCdfFilter);
    if (path.empty()) return;
    // The transfer keeps its own name, so File > Save never writes the station archive over it.
    g_memory_transfer_name = path;
    // A named pipe or a device chosen in the box is not waited on (it is reported).
    std::FILE* f = platform::OpenRegularFile(path, save ? "w" : "r");
    if (!f) return;
    CloseMemoryTransferFile();
    g_memory_transfer_file = f;
    // The panel's button of the transfer stays lit while it runs (a Yaesu's panel has none).
    if (!g_yaesu && g_swlpanel)
        g_swlpanel->ShowButtonState(save ? kSaveMemoriesButton : kRestoreMemoriesButton, 1);
    if (!g_muted) MuteAudio();
    g_savemem = 1;
    if (g_tentec == tentec::kRx350 || g_tentec == tentec::kArgonautV) {
        SendToRadio("EVA\r", 4);  // VFO A receives while the channels go through it
    }
    if (save) {
        std::fseek(f, 0, SEEK_SET);
        g_memory_transfer_freq = radio_freq;
        g_memory_transfer_state = 1;
    } else {
        g_memory_transfer_state = 5;
        WriteTrace("set memstate 5, 2");
    }
    int period = g_memory_transfer_period;
    if (g_tentec == tentec::kArgonautV) {
        period = g_memory_transfer_period = 500;
    } else if (g_yaesu) {
        period = g_memory_transfer_period = 100;
        g_memory_transfer_last = g_yaesu == yaesu::kFt450 ? 500 : 99;
    } else if (g_omni7) {
        period = g_memory_transfer_period = save ? g_omniviimemorytimer : 500;
        g_memory_transfer_last = 100;
    } else if (!save) {
        period = 100;
    }
    if (CWnd* main = g_mainwin) main->SetTimer(TIMER_MEMORY_STEP, static_cast<UINT>(period), nullptr);
}

}  // namespace

void CloseMemoryTransferFile() {
    if (!g_memory_transfer_file) return;
    std::fclose(g_memory_transfer_file);
    g_memory_transfer_file = nullptr;
}

void SaveRadioMemories() { StartMemoryTransfer(true); }
void RestoreRadioMemories() { StartMemoryTransfer(false); }
void CMainWin::OnSaveRadioMemories() { SaveRadioMemories(); }
void CMainWin::OnRestoreRadioMemories() { RestoreRadioMemories(); }
