// The File menu of the station memories on the real main window, with real files in a temporary folder:
// open, save byte for byte, save as, close, new, import, export, and the rules that keep unsaved
// stations from being lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/settings/settings_values.h"
#include "memories/memory_formats.h"
#include "memory_test_data.h"
#include "platform/profile.h"
#include "radio/command/radio_command.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

namespace {

using memtest::Hex;
using memtest::kWwvHex;

// Mode and language keep the defaults of CStation, which the export test below sees as AM and
// English. The filter name is one that test has in its filter table, with a width of 6000.
std::unique_ptr<CStation> Station(const std::string& name, double freq, const std::string& country = "") {
    auto s = std::make_unique<CStation>();
    s->name = name;
    s->frequency = freq;
    s->country = country;
    s->filter = "6.0 kHz";
    return s;
}

// The bytes come from the program's own writer, so comparing with them proves only that reading
// and writing agree. The fixed bytes of kWwvHex pin the format itself. Repeated calls give the
// same bytes, so tests use it as the expected value too.
std::string ThreeStationFile() {
    StationList l;
    l.push_back(Station("BBC", 9.41, "England"));
    l.push_back(Station("CHU", 7.85, "Canada"));
    l.push_back(Station("RNZ", 15.72, "New Zealand"));
    return WriteStationArchive(l);
}

class MemoryFiles : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        win = Open();
        ASSERT_NE(g_mainwin, nullptr);
    }
    // The command is finished when the call returns, so the answers to its dialogs must be queued
    // beforehand. The ids used here are 500 open, 501 close, 502 save, 503 save as, 40016 new, 557
    // import, 558 export, and 2476 and 2477 for the radio's own memories.
    void Command(int id) { win->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // The names come in list order, so a comparison checks the order of the stations as well as
    // their number.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& s : g_station_list) n.push_back(s->name);
        return n;
    }
    CMainWin* win = nullptr;
};

}  // namespace

TEST_F(MemoryFiles, OpenShowsTheStationsAndSaveWritesTheSameBytes) {
    dir.write("world.rmy", ThreeStationFile());
    testsupport::FileDialogScript files;
    files.choose(dir.file("world.rmy"));
    Command(500);
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_EQ(files.shown()[0].title, "Open Memory File");
    // The filter string is a row of label and pattern pairs parted by bars, with a double bar at
    // its end.
    EXPECT_EQ(files.shown()[0].filter, "Memory Files(*.rmy)|*.rmy|All files(*.*)|*.*||");
    EXPECT_EQ(files.shown()[0].defExt, "rmy");
    EXPECT_EQ(Names(), (std::vector<std::string>{"BBC", "CHU", "RNZ"}));
    EXPECT_EQ(g_memory_file_name, dir.file("world.rmy"));
    EXPECT_EQ(g_memory_modified, 0);
    EXPECT_EQ(g_stationindexok, 0);
    EXPECT_EQ(g_stationwnd.List()->GetCount(), 3);
    EXPECT_EQ(g_stationwnd.FileNameText(), dir.file("world.rmy"));
    EXPECT_TRUE(InOrder({"OpenFile", "crash 2", "crash 3", "crash 4", "back from filedialog.domodal",
                         "update filename", "try start", "try end", "End OpenFile"}));
    // The settings file marks a memory-file dialog as under way until the program ends.
    EXPECT_EQ(platform::GetProfileText("OPERATING STATUS", "MEMORY CRASH", "", dir.file("talvane.ini")), "1")
        << dir.read("talvane.ini");

    // The file is removed first, so the bytes read below can only come from the save. The modified
    // mark is set by hand to see that the save clears it.
    std::remove(dir.file("world.rmy").c_str());
    g_memory_modified = 1;
    Command(502);
    EXPECT_EQ(dir.read("world.rmy"), ThreeStationFile());
    EXPECT_EQ(g_memory_modified, 0);
    // No temporary file may stay beside the saved one.
    EXPECT_FALSE(dir.exists("world.rmy.tmp"));
}

TEST_F(MemoryFiles, TheDocumentedFileOpensAndSavesByteIdentical) {
    dir.write("wwv.rmy", Hex(kWwvHex));
    testsupport::FileDialogScript files;
    // The answers are used in the order they were queued: the first for Open, the second for Save
    // As.
    files.choose(dir.file("wwv.rmy")).choose(dir.file("copy.rmy"));
    Command(500);
    ASSERT_EQ(Names(), (std::vector<std::string>{"WWV"}));
    Command(503);
    ASSERT_EQ(files.shown().size(), 2u);
    EXPECT_FALSE(files.shown()[1].open) << "Save As asks with a save dialog, which takes a new name";
    // The expected bytes are constants and do not come from the writer under test, so a change
    // made to reader and writer alike would still be caught here.
    EXPECT_EQ(dir.read("copy.rmy"), Hex(kWwvHex));
    EXPECT_EQ(g_memory_file_name, dir.file("copy.rmy"));
}

TEST_F(MemoryFiles, OpenCancelledChangesNothing) {
    g_station_list.push_back(Station("KEEP", 7.0));
    testsupport::FileDialogScript files;  // nothing queued: Cancel
    Command(500);
    EXPECT_EQ(Names(), (std::vector<std::string>{"KEEP"}));
    EXPECT_EQ(Count("cancelled"), 1);
}

TEST_F(MemoryFiles, FailedOpensKeepTheListAndTellWhy) {
    // The station count in this file promises more than the bytes that follow it could hold. It
    // has to be refused before any station is read.
    dir.write("bad.rmy", Hex("ff ff 00 00 07 00") + "CObList" + Hex("05 00"));
    // The content is a good archive, so only the file's name can be the reason for refusing it.
    dir.write("other.txt", ThreeStationFile());
    dir.write("stub.rmy", Hex("ff ff 00"));
    const struct {
        std::string path;
        std::string caption;
        std::string text;
    } cases[] = {
        {dir.file("missing.rmy"), "Error- File Not Found",
         "Unable to locate file: " + dir.file("missing.rmy")},
        {dir.file("other.txt"), "Error- File Not Found", "Unable to locate file: NONAME"},
        {dir.file("bad.rmy"), "Error- Memory File",
         "The file " + dir.file("bad.rmy") +
             " is not a valid memory file: the station count is larger than the "
             "file can hold."},
        {dir.file("stub.rmy"), "Error- Memory File",
         "The file " + dir.file("stub.rmy") +
             " is not a valid memory file: the file ends inside the class header of CObList."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each round starts from the same single station and file name, and FillList brings the
        // window in line with them. Otherwise a list harmed in one round would spoil the next.
        g_station_list.clear();
        g_station_list.push_back(Station("KEEP", 7.0));
        g_memory_file_name = "keep.rmy";
        g_stationwnd.FillList();
        testsupport::FileDialogScript files;
        files.choose(c.path);
        testsupport::MessageBoxScript boxes;
        Command(500);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, c.caption);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
        EXPECT_EQ(Names(), (std::vector<std::string>{"KEEP"}));
        EXPECT_EQ(g_memory_file_name, "keep.rmy");
        // The window still shows a station that exists.
        ASSERT_EQ(g_stationwnd.List()->GetCount(), 1);
        EXPECT_EQ(g_stationwnd.GetSelectedStation(), 0);
        // The log is emptied so that the count of one box in the next round concerns that round
        // alone.
        platform::ClearMessageBoxLog();
    }

    // A file cut short inside its third station says which station it could not read.
    const std::string whole = ThreeStationFile();
    // Losing the last three bytes leaves the first two stations whole and only the third one
    // short.
    dir.write("cut.rmy", whole.substr(0, whole.size() - 3));
    testsupport::FileDialogScript files;
    files.choose(dir.file("cut.rmy"));
    testsupport::MessageBoxScript boxes;
    Command(500);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    const std::string tail = " (station 3).";
    // The sizes are unsigned, so without this check a shorter text would make the subtraction
    // below wrap round and substr throw.
    ASSERT_GE(text.size(), tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    // The two stations that could be read are dropped as well: an open either replaces the whole
    // list or leaves it as it was.
    EXPECT_EQ(Names(), (std::vector<std::string>{"KEEP"}));
}

TEST_F(MemoryFiles, CloseOfAModifiedListFollowsTheAnswer) {
    // The row {IDYES, false, true, true, true} reads: the answer is Yes, the list has no name, a
    // file is picked in the save dialog, and so the list is closed and the file written.
    const struct {
        int answer;
        bool nameKnown;
        bool saveChosen;
        bool closed;
        bool written;
    } cases[] = {
        {IDCANCEL, true, false, false, false}, {IDNO, true, false, true, false},
        {IDYES, true, false, true, true},      {IDYES, false, true, true, true},
        {IDYES, false, false, false, false},  // the save dialog cancelled: nothing is thrown away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << c.nameKnown << c.saveChosen);
        // The file of the round before is removed, so its existence at the end means that this
        // round wrote it.
        std::remove(dir.file("s.rmy").c_str());
        g_station_list.clear();
        g_station_list.push_back(Station("NEW", 7.0));
        g_memory_modified = 1;
        // "NONAME" stands for a list without a file, and for such a list Yes leads to the save
        // dialog first.
        g_memory_file_name = c.nameKnown ? dir.file("s.rmy") : "NONAME";
        testsupport::MessageBoxScript boxes;
        boxes.answer(c.answer);
        testsupport::FileDialogScript files;
        // When nothing is queued the save dialog counts as cancelled, which the last row needs.
        if (c.saveChosen) files.choose(dir.file("s.rmy"));
        Command(501);
        ASSERT_GE(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.shown()[0].text.find(" \n has been modified ... Save Changes?"), std::string::npos);
        // Closing empties the list and clears the modified mark together. If it does not go
        // through, both stay as they were.
        EXPECT_EQ(g_station_list.empty(), c.closed);
        EXPECT_EQ(g_memory_modified, c.closed ? 0 : 1);
        EXPECT_EQ(dir.exists("s.rmy"), c.written);
        if (c.closed) {
            EXPECT_EQ(g_memory_file_name, "NONAME");
            EXPECT_EQ(g_stationwnd.List()->GetCount(), 0);
            EXPECT_FALSE(g_stationwnd.GetDlgItem(1306)->IsWindowEnabled());
        }
        platform::ClearMessageBoxLog();
    }
}

TEST_F(MemoryFiles, AFailedSaveKeepsTheListModifiedAndStopsOpenAndExit) {
    // A folder that refuses new files: a read-only one, or sysfs where even root may not create any.
    ASSERT_EQ(::mkdir(dir.file("ro").c_str(), 0500), 0);
    const std::string denied = ::geteuid() == 0 ? "/sys" : dir.file("ro");
    g_station_list.push_back(Station("NEW", 7.0));
    g_memory_modified = 1;
    g_memory_file_name = denied + "/s.rmy";
    testsupport::MessageBoxScript boxes;
    boxes.answer(IDYES);  // save the changes before opening another file
    testsupport::FileDialogScript files;
    Command(500);
    EXPECT_EQ(g_memory_modified, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"NEW"}));
    EXPECT_TRUE(files.shown().empty()) << "Open stops before asking for a file";
    // The first box asks whether to save the changes, the second reports that the save failed.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.shown()[1].text.find("Unable to save the memory file"), std::string::npos);

    // Save As into the folder that refuses: "access denied" and the list stays modified.
    files.choose(denied + "/t.rmy");
    Command(503);
    EXPECT_EQ(boxes.shown().back().caption, "CFileException");
    EXPECT_EQ(boxes.shown().back().text, "ERROR: Access to File Denied");
    EXPECT_EQ(g_memory_modified, 1);
    // A failed Save As must not take over the new name, or the next plain save would go to a file
    // that never existed.
    EXPECT_EQ(g_memory_file_name, denied + "/s.rmy");

    // Exit with Yes and a save that fails keeps the program with the list.
    g_mutealways = 1;
    boxes.answer(IDYES);
    win->SendMessage(WM_CLOSE);
    // Time is moved on before the check, so an exit that was only delayed would be noticed too.
    advance(1100);
    EXPECT_NE(g_mainwin, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"NEW"}));
}

TEST_F(MemoryFiles, SaveReplacesAnExistingFileWhole) {
    // The old file is made longer than the new archive. Writing over it without cutting it off
    // would leave a tail of z characters behind the station.
    dir.write("s.rmy", std::string(5000, 'z'));
    g_station_list.push_back(Station("A", 1.0));
    g_memory_file_name = dir.file("s.rmy");
    g_memory_modified = 1;
    Command(502);
    EXPECT_EQ(dir.read("s.rmy"), WriteStationArchive(g_station_list));
    EXPECT_FALSE(dir.exists("s.rmy.tmp"));
}

// A program started without a stored memory file name has an unnamed list: its first save asks for a name.
class UnnamedMemoryFile : public MainWindowTest {};

TEST_F(UnnamedMemoryFile, TheFirstSaveAsksForAName) {
    // The settings text has to be given when the program opens. MemoryFiles opens it in SetUp
    // without such a text, which is why this test has a fixture of its own.
    CMainWin* win = Open("[OPERATING STATUS]\nMEMORY FILE=\n");
    ASSERT_NE(win, nullptr);
    testsupport::FileDialogScript files;
    files.choose(dir.file("mine.rmy"));
    // This is the plain save command, not Save As. With the stored name empty it must still end in
    // the save dialog.
    win->SendMessage(WM_COMMAND, 502, 0);
    ASSERT_EQ(files.shown().size(), 1u) << "the save dialog was shown";
    EXPECT_FALSE(files.shown()[0].open) << "a box to save under a new name, not one to open a file";
    EXPECT_TRUE(dir.exists("mine.rmy"));
    // The save's dialog marks the settings file as Open's does.
    EXPECT_NE(dir.read("talvane.ini").find("MEMORY CRASH=1"), std::string::npos) << dir.read("talvane.ini");
}

TEST_F(MemoryFiles, NewEmptiesTheListAndTheWindow) {
    g_station_list.push_back(Station("A", 1.0));
    g_memory_file_name = "x.rmy";
    g_stationwnd.FillList();
    Command(40016);
    EXPECT_TRUE(g_station_list.empty());
    EXPECT_EQ(g_memory_file_name, "NONAME");
    EXPECT_EQ(g_stationwnd.List()->GetCount(), 0);
    // The first three controls are disabled once the list is empty, while 1305 and 8 stay usable.
    for (int id : {1306, 1308, 1310}) EXPECT_FALSE(g_stationwnd.GetDlgItem(id)->IsWindowEnabled()) << id;
    for (int id : {1305, 8}) EXPECT_TRUE(g_stationwnd.GetDlgItem(id)->IsWindowEnabled()) << id;
}

TEST_F(MemoryFiles, ExportAndImportThroughCdf) {
    // The rows in use run from 1 to g_filtercount, and the widths are in hertz. Export turns a
    // filter name into its width, "2.4 kHz" into 2400, and import finds the name again from the
    // number.
    g_filtercount = 3;
    std::strcpy(g_filtertable[1].name, "16.0 kHz ");
    g_filtertable[1].width = 16000;
    std::strcpy(g_filtertable[2].name, "6.0 kHz");
    g_filtertable[2].width = 6000;
    std::strcpy(g_filtertable[3].name, "2.4 kHz");
    g_filtertable[3].width = 2400;
    // The comma in the name is deliberate. It parts the fields of a line, so export replaces it
    // with a space, which gives two spaces in "Net  evening".
    g_station_list.push_back(Station("Net, evening", 7.05, "USA"));
    g_station_list[0]->mode = "LSB";
    g_station_list[0]->filter = "2.4 kHz";
    g_station_list.push_back(Station("DX", 14.2, "Japan"));
    // Only a station with a split frequency gets a seventh field. The first line ends after the
    // language, the second carries 14.250000.
    g_station_list[1]->split_frequency = 14.25;
    testsupport::FileDialogScript files;
    files.choose(dir.file("out.cdf"));
    Command(558);
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_EQ(files.shown()[0].filter, "Memory Files(*.cdf)|*.cdf|All files(*.*)|*.*||");
    EXPECT_EQ(
        dir.read("out.cdf"),
        "Net  evening, 7.050000,LSB,2400,USA,English\r\nDX,14.200000,AM,6000,Japan,English,14.250000\r\n");
    EXPECT_TRUE(InOrder({"Export 1", "Export 2", "Export 2.71", "Export 5"}));
    // An export is no save of the station file, but it does not mark the list as modified either.
    EXPECT_EQ(g_memory_modified, 0);

    files.choose(dir.file("out.cdf"));
    Command(557);
    // The import replaces the list and does not add to it: there are two stations afterwards, not
    // four. The comma lost in the export does not come back.
    ASSERT_EQ(Names(), (std::vector<std::string>{"Net  evening", "DX"}));
    EXPECT_EQ(g_station_list[0]->filter, "2.4 kHz");
    EXPECT_EQ(g_station_list[1]->filter, "6.0 kHz");
    EXPECT_DOUBLE_EQ(g_station_list[1]->split_frequency, 14.25);
    EXPECT_EQ(g_station_list[0]->notes, "");
    // The imported list has no station file yet and counts as unsaved, so closing it asks first
    // and saving it asks for a name.
    EXPECT_EQ(g_memory_file_name, "NONAME");
    EXPECT_EQ(g_memory_modified, 1);
    EXPECT_EQ(g_stationwnd.List()->GetCount(), 2);
    EXPECT_TRUE(InOrder({"Importfile1 1", "import prog 2", "import prog 3", "import prog 4", "import prog 5",
                         "import prog 6", "import exit"}));
}

TEST_F(MemoryFiles, EmptyListExportsAnEmptyFile) {
    testsupport::FileDialogScript files;
    files.choose(dir.file("empty.cdf"));
    Command(558);
    EXPECT_TRUE(dir.exists("empty.cdf"));
    // The file is made all the same, with no bytes in it.
    EXPECT_EQ(dir.read("empty.cdf"), "");
}

TEST_F(MemoryFiles, AFailedImportKeepsTheList) {
    g_station_list.push_back(Station("KEEP", 7.0));
    g_memory_file_name = "keep.rmy";
    testsupport::FileDialogScript files;
    // No such file was written. Unlike an import that works, the failed one must leave the name
    // and the modified mark alone as well as the list.
    files.choose(dir.file("absent.cdf"));
    testsupport::MessageBoxScript boxes;
    Command(557);
    EXPECT_EQ(Names(), (std::vector<std::string>{"KEEP"}));
    EXPECT_EQ(g_memory_file_name, "keep.rmy");
    EXPECT_EQ(g_memory_modified, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Error- Import");
}

TEST_F(MemoryFiles, RadioMemoryTransferKeepsItsOwnFileName) {
    g_station_list.push_back(Station("A", 1.0));
    g_memory_file_name = dir.file("stations.rmy");
    g_memory_modified = 1;
    // This flag gives the program a radio with a memory transfer. Without it the command is
    // refused, as the next test shows.
    g_omni7 = 1;
    testsupport::FileDialogScript files;
    files.choose(dir.file("radio.cdf"));
    Command(2476);
    // The command only starts the transfer: the state is 1 and the last memory to fetch is 100. No
    // station has come from the radio yet.
    EXPECT_EQ(g_savemem, 1);
    EXPECT_EQ(g_memory_transfer_state, 1);
    EXPECT_EQ(g_memory_transfer_last, 100);
    // The file for the radio has its own global, so a save during the transfer still goes to the
    // station file.
    EXPECT_EQ(g_memory_transfer_name, dir.file("radio.cdf"));
    EXPECT_EQ(g_memory_file_name, dir.file("stations.rmy"));
    Command(502);
    EXPECT_EQ(dir.read("stations.rmy"), WriteStationArchive(g_station_list));
    EXPECT_EQ(dir.read("radio.cdf"), "") << "the station archive never goes into the radio's file";
}

TEST_F(MemoryFiles, RadioMemoryTransferNeedsARadioThatHasOne) {
    testsupport::MessageBoxScript boxes;
    testsupport::FileDialogScript files;
    Command(2476);
    Command(2477);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Radio memory save not supported on this radio.\n");
    EXPECT_EQ(boxes.shown()[1].text, "Radio memory restore not supported on this radio.\n");
    // The radio is checked before the file dialog, so the operator is not asked for a name that
    // could not be used.
    EXPECT_TRUE(files.shown().empty());
    EXPECT_EQ(g_savemem, 0);
}

TEST_F(MemoryFiles, StartupReloadsTheStoredFile) {
    dir.write("world.rmy", ThreeStationFile());
    // Start-up takes its path from g_memoryfile, the stored setting, and not from
    // g_memory_file_name, which names the file open now.
    g_memoryfile = dir.file("world.rmy");
    win->ReloadMemoryFile();
    EXPECT_EQ(Names(), (std::vector<std::string>{"BBC", "CHU", "RNZ"}));
    EXPECT_EQ(g_stationindexok, 0);
    // The list is emptied by hand, so the check below shows that a failed reload puts nothing into
    // it.
    g_station_list.clear();
    g_memoryfile = dir.file("missing.rmy");
    testsupport::MessageBoxScript boxes;
    win->ReloadMemoryFile();
    EXPECT_TRUE(g_station_list.empty());
    EXPECT_TRUE(boxes.shown().empty()) << "start-up ignores file errors";
}

// An import takes each line's width field as the filter of the radio's table whose range holds it: only a
// field below 10 is kilohertz, 300 Hz and below take the last row, 301 Hz the row of its own range.
class OmniImport : public MainWindowTest {};

TEST_F(OmniImport, WidthFieldsPickTheirFilterRows) {
    // The radio is chosen in the settings text so that it is known from the start, and the test
    // relies on the filter table the program then has.
    CMainWin* win = Open("[OPERATING STATUS]\nOMNI7=1\n");
    ASSERT_NE(win, nullptr);
    // The width is the fourth field. The values stand in pairs around the two limits, 9 and 10,
    // then 300 and 301, with 100 as a plain case between them.
    dir.write("in.cdf",
              "A,7.010000,CW,9,,\r\nB,7.020000,CW,10,,\r\nC,7.030000,CW,100,,\r\nD,7.040000,CW,300,,\r\n"
              "E,7.050000,CW,301,,\r\n");
    testsupport::FileDialogScript files;
    files.choose(dir.file("in.cdf"));
    win->SendMessage(WM_COMMAND, 557, 0);
    ASSERT_EQ(g_station_list.size(), 5u);
    std::vector<std::string> filters;
    for (const auto& st : g_station_list) filters.push_back(st->filter);
    // A field of 9 means 9000 Hz and a field of 10 means 10 Hz, so the two neighbours land far
    // apart in the table.
    EXPECT_NE(filters[0], filters[1]) << "9 is kilohertz: a wide row";
    EXPECT_EQ(filters[1], filters[2]) << "10 Hz takes the last row, as 100 Hz does";
    EXPECT_EQ(filters[3], filters[2]) << "300 Hz takes the last row";
    EXPECT_EQ(filters[4], "300 Hz") << "301 Hz lies in the 300 Hz row's range";
    // The last row is not the one named "300 Hz". A field of exactly 300 therefore gets a
    // different filter from 301, although the name suggests otherwise.
    EXPECT_NE(filters[2], "300 Hz");
}
