// The second RTTY mode and the RTTY offsets of the RTTY page, the XK2000's audio and PTT matrix, the RTTY
// output options and the PBT and RIT drag scales of Preferences4.
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"

namespace {

// The drag scales a list offers, in list order; the list stores the scale itself.
constexpr int kDragScales[] = {1, 2, 4, 8, 16, 32};

}  // namespace

void CTransOps::CreateRttyControls() {
    // The RTTY page's offsets, second label and mode and output options, with the XK2000's matrix; the
    // radio family decides the Omni VII's entries and box here, also when they are made later.
    m_rttyFsk = g_omni7 || g_omni7fp;
    m_fskMark = g_omni7 != omni7::kNone;
    MakeOrDefer(kRttyPart);

    // A label with its field: the field carries the label's caption and its settings key.
    auto labelled = [this](const char* caption, const char* key, CWnd* field) {
        Name(field, caption);
        Name(field, key);
    };
    const struct {
        const char* caption;
        const char* key;
        int top;
    } scales[] = {{"PBT Drag Scale (pgm restart required)", "PBT_SCALE", 10},
                  {"RIT Drag Scale (pgm restart required)", "RIT_SCALE", 40}};
    for (const auto& s : scales) {
        Label(s.caption, 110, s.top, 300, s.top + 15);
        CComboBox* list = DropList(2453, 300, s.top, 350, 230);
        for (int scale : kDragScales) list->AddString(std::to_string(scale).c_str());
        labelled(s.caption, s.key, list);
    }
}

void CTransOps::CreateRttyPageControls() {
    // A label with its field: the field carries the label's caption and its settings key.
    auto labelled = [this](const char* caption, const char* key, CWnd* field) {
        Name(field, caption);
        Name(field, key);
    };

    Label("RTTY Offset", 110, 55, 180, 70);
    labelled("RTTY Offset", "RTTY OFFSET", Edit(2448, 185, 55, 235, 70));
    Label("AF Matrix", 110, 55, 180, 70);
    labelled("AF Matrix", "AFMATRIX", Edit(2448, 185, 55, 215, 70));
    Label("PTT Matrix", 110, 75, 180, 90);
    labelled("PTT Matrix", "PTTMATRIX", Edit(2448, 185, 75, 215, 90));
    Label("RTTY Label 2", 110, 75, 180, 90);
    labelled("RTTY Label 2", "RTTY LABEL2", Edit(2449, 185, 75, 235, 90, 2));
    Label("RTTY Mode 2", 110, 95, 180, 110);
    CComboBox* mode2 = DropList(2450, 185, 95, 235, 230);
    mode2->AddString("LSB");
    mode2->AddString("USB");
    if (m_rttyFsk) mode2->AddString("FSK");
    labelled("RTTY Mode 2", "RTTY MODE2", mode2);
    Label("RTTY Offset 2", 110, 120, 180, 135);
    labelled("RTTY Offset 2", "RTTY OFFSET2", Edit(2451, 185, 120, 235, 135));

    Name(CheckBox("Output RTTY Mode is RTTY Label", 2461, 110, 140, 295, 155),
         "TVN OUT RTTY MODE IS BUTTON TEXT");
    Name(CheckBox("Use FSK for LSB", 2461, 110, 170, 295, 185), "RTTY FSK");
    // Mark high exists for the Omni VII under computer control only, not in front-panel mode.
    if (m_fskMark) Name(CheckBox("FSK Mark High", 2461, 110, 160, 295, 175), "FSK MARK");
}

void CTransOps::SelectDragScale(const std::string& name, int scale) {
    auto* list = FieldAs<CComboBox>(name, 2453);
    if (!list) return;
    int entry = -1;
    for (int i = 0; i < static_cast<int>(std::size(kDragScales)); ++i)
        if (kDragScales[i] == scale) entry = i;
    list->SetCurSel(entry);
}
