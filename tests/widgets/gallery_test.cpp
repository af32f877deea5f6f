// A picture of every control as the front panel shows it, written as PNG files to the test's temporary
// folder (and to $RIGDESK_PNG_DIR when set, for looking at), with a few checks that each one painted.
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/freq_check.h"
#include "core/program_objects.h"
#include "radio/command/radio_command.h"
#include "support/ui_script.h"
#include "widget_fixture.h"
#include "widgets/widgets.h"

namespace {

using widgettest::WidgetTest;

// One test lays out the controls on a single owner window, gives them settings that make their
// drawing show something, and then takes the pictures. A table of windows and names drives the
// first round, a table of readings puts the one meter through its other faces, and the owner is
// taken last. The controls are locals of the test, so the pointers in the table stay valid until
// the end.
class Gallery : public WidgetTest {};

TEST_F(Gallery, EveryControlRendersToAPicture) {
    // The owner must be large enough for the whole layout: the filter graphic reaches x 556 and
    // the meter y 223.
    owner.MoveWindow(0, 0, 560, 300);
    // The buttons use this font without owning it. Declared ahead of them, it is destroyed after
    // them.
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    const DWORD ownerDraw = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

    CBiStateButton usb, lsb;
    ASSERT_TRUE(usb.Create("USB", ownerDraw, CRect(10, 10, 66, 34), &owner, 101));
    ASSERT_TRUE(lsb.Create("LSB", ownerDraw, CRect(70, 10, 126, 34), &owner, 102));
    usb.SetFont(&font);
    lsb.SetFont(&font);
    // Lighting just one of the pair gives a picture of both states.
    usb.SetState(1);
    CPHButton rev;
    ASSERT_TRUE(rev.Create("REV", ownerDraw, CRect(130, 10, 186, 34), &owner, 108));
    rev.SetFont(&font);
    CMenuBtn meterButton;
    ASSERT_TRUE(meterButton.Create("SWR", ownerDraw, CRect(190, 10, 256, 34), &owner, 431));
    meterButton.SetFont(&font);

    // The presets are numbered from 1, and the table and its count are filled before
    // SetFilterCaption(1) asks for the first.
    std::strcpy(g_filtertable[1].name, "2.40 kHz");
    std::strcpy(g_filtertable[2].name, "500 Hz");
    std::strcpy(g_filtertable[3].name, "25.0 kHz");
    g_filtercount = 3;
    CFilterButton preset;
    ASSERT_TRUE(preset.Create("", ownerDraw, CRect(260, 10, 316, 34), &owner, 401));
    preset.SetFont(&font);
    preset.SetFilterCaption(1);

    CEncoder knob;
    ASSERT_TRUE(knob.Create(CRect(10, 50, 164, 204), &owner, 132, 18, RGB(192, 192, 192)));
    // Two steps of 20 degrees put the marker at 40, clear of its starting place at the top.
    knob.Rotate(4);
    knob.Rotate(4);

    CDragit rit;
    ASSERT_TRUE(rit.Create(CRect(180, 50, 384, 90), &owner, 2382));
    rit.SetRange(-9999, 9999);
    rit.SetStep(8);
    rit.SetValue(1200);

    CSlider volume;
    ASSERT_TRUE(volume.Create(CRect(400, 50, 428, 211), &owner, 2360));
    volume.SetRange(0, 255);
    volume.SetPos(180);

    // The scale's font, the band list and the licence class are globals, set here before the scale
    // is created. The frequency of 14.2 lies inside the band from 14.0 to 14.35.
    g_scalefont.CreateFont(14, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    g_band_list.push_back(std::make_unique<CBandObj>(CBandObj{"20 m", 14.0, 14.35}));
    g_licenseclass = 0;
    CScale scale;
    ASSERT_TRUE(scale.Create(CRect(180, 100, 384, 136), &owner, 2358));
    scale.SetFrequency(14.2);

    CMeter meter;
    ASSERT_TRUE(meter.Create(CRect(180, 146, 328, 223), &owner, 137, 0, 6500));
    meter.SetScale(0, 6500, 4);
    meter.SetScale(0, 150, 1);
    meter.SetScale(0, 150, 2);
    meter.SetScale(0, 50, 3);
    // SetScale also selects the kind, and the last call above leaves 3, so this reading of kind 4
    // brings the S face back. S9 is 2304: the reading of 1800 lies below it and the peak of 2600
    // above, which keeps the two lines apart.
    meter.SetValue(1800, 4, 0);
    meter.SetPeak(2600, 4);

    CFilterControl filter;
    ASSERT_TRUE(filter.Create(CRect(440, 50, 556, 106), &owner, 166));
    filter.SetWidth(2400);
    filter.SetShift(300);

    struct Shot {
        CWnd* wnd;
        const char* name;
    };
    // The names become file names, so they must differ or one picture would overwrite another.
    const Shot shots[] = {{&usb, "bistate_lit"},      {&lsb, "bistate"},
                          {&rev, "hold_button"},      {&meterButton, "menu_button"},
                          {&preset, "filter_button"}, {&knob, "encoder"},
                          {&rit, "drag_bar"},         {&volume, "slider"},
                          {&scale, "tuning_scale"},   {&meter, "meter_s"},
                          {&filter, "filter_control"}};
    for (const Shot& s : shots) {
        platform::Image img = testsupport::Snapshot(s.wnd, s.name);
        ASSERT_FALSE(img.empty()) << s.name;
        ASSERT_TRUE(platform::RenderWindowToPng(s.wnd, dir.file(std::string(s.name) + ".png"))) << s.name;
        // The signature, header and end chunk of a PNG take 45 bytes, so a larger file must also
        // hold image data.
        EXPECT_TRUE(std::filesystem::file_size(dir.file(std::string(s.name) + ".png")) > 100) << s.name;
    }
    // The meter's other faces.
    const struct {
        // For power, the second value is the reflected power. The SWR is in hundredths, so 150
        // reads 1.50.
        int value, kind, second;
        const char* name;
    } readings[] = {{65, 1, 4, "meter_power"},
                    {20, 2, 0, "meter_reflected"},
                    {150, 3, 0, "meter_swr"},
                    {40, 5, 0, "meter_alc"}};
    for (const auto& r : readings) {
        // The kind passed with the value switches the face, so one meter serves for all four
        // pictures.
        meter.SetValue(r.value, r.kind, r.second);
        ASSERT_FALSE(testsupport::Snapshot(&meter, r.name).empty());
        ASSERT_TRUE(platform::RenderWindowToPng(&meter, dir.file(std::string(r.name) + ".png")));
    }
    // By now the meter stands at its last reading, ALC 40, and no longer at the S reading set
    // above.
    EXPECT_FALSE(testsupport::Snapshot(&owner, "gallery").empty());
}

}  // namespace
