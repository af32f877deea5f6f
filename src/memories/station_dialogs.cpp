// "Station Information Sheet": the dialog that edits one station, in the station form (name, country)
// and the channel form (channel number, service).
#include <cerrno>
#include <cstdlib>

#include "core/main_win.h"
#include "memories/memories.h"
#include "memories/memory_formats.h"
#include "platform/dialog.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

namespace {

// Both forms use the same ids: in the channel form kName is the channel number and kCountry the
// service, so StationSheet needs no second set.
constexpr int kName = 3060, kFrequency = 3207, kMode = 3076, kFilter = 3079, kCountry = 3080,
              kLanguage = 3097, kNotes = 3075;

// The two forms differ only in two captions. A combo's height of 100 includes its dropped list,
// and the labels take -1 as nothing looks them up.
DialogTemplate SheetTemplate(bool channel) {
    DialogTemplate t;
    t.caption = "Station Information Sheet";
    t.cx = 250;
    t.cy = 170;
    const DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    const DWORD combo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    t.items = {
        {"STATIC", channel ? "Channel No." : "Name or Identifier", -1, 8, 8, 70, 10, SS_LEFT},
        {"EDIT", "", kName, 80, 6, 160, 12, edit},
        {"STATIC", "Frequency", -1, 8, 26, 70, 10, SS_LEFT},
        {"EDIT", "", kFrequency, 80, 24, 70, 12, edit},
        {"STATIC", "Mode", -1, 8, 44, 70, 10, SS_LEFT},
        {"COMBOBOX", "", kMode, 80, 42, 70, 100, combo},
        {"STATIC", "Filter", -1, 8, 62, 70, 10, SS_LEFT},
        {"COMBOBOX", "", kFilter, 80, 60, 70, 100, combo},
        {"STATIC", channel ? "Service" : "Country", -1, 8, 80, 70, 10, SS_LEFT},
        {"EDIT", "", kCountry, 80, 78, 160, 12, edit},
        {"STATIC", "Language", -1, 8, 98, 70, 10, SS_LEFT},
        {"EDIT", "", kLanguage, 80, 96, 160, 12, edit},
        {"STATIC", "Notes", -1, 8, 116, 70, 10, SS_LEFT},
        {"EDIT", "", kNotes, 80, 114, 160, 12, edit},
        {"BUTTON", "OK", IDOK, 130, 148, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"BUTTON", "Cancel", IDCANCEL, 190, 148, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    };
    return t;
}

// The fields the two forms share; the name field holds the name or the channel number.
struct SheetFields {
    std::string name, country, mode, filter, language, notes;
    double frequency = 0;
};

// Works on the caller's SheetFields through a pointer it does not own, so they must outlive the
// dialog. OnOK writes them back, but OnInitDialog may already have replaced the filter.
class StationSheet : public CDialog {
  public:
    StationSheet(bool channel, SheetFields* f)
        : CDialog(SheetTemplate(channel), g_mainwin), m_channel(channel), m_f(f) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        auto* filter = static_cast<CComboBox*>(GetDlgItem(kFilter));
        auto* mode = static_cast<CComboBox*>(GetDlgItem(kMode));
        bool known = false;
        // Row 0 is not offered, and the loop is bounded by the table size as well as the count.
        for (int r = 1; r <= g_filtercount && r < kFilterTableRows; ++r) {
            const std::string name = FilterRowName(r);
            filter->AddString(name.c_str());
            known = known || name == m_f->filter;
        }
        if (!known) m_f->filter = FilterRowName(1);
        // The combo has no CBS_SORT, so this order stays, and the prefix search below depends on
        // it: "CW" meets CW before CWR, and "RTTY" meets RTTY before RTTYR. PKT and SAM share one
        // place here and the code '6' in StationModeCharacter.
        const char* third = (!m_channel && g_yaesu) ? "PKT" : "SAM";
        for (const char* m :
             {"AM", "CW", "FM", "USB", "LSB", "CWR", third, "RTTY", "RTTYR", "RTTY2", "RTTY2R"})
            mode->AddString(m);
        // Stays so for an empty or unlisted mode; OnOK then keeps the old mode text.
        mode->SetCurSel(-1);
        // The first entry that begins with the current mode.
        for (int i = 0; i < mode->GetCount() && !m_f->mode.empty(); ++i) {
            std::string text;
            mode->GetLBText(i, text);
            if (text.compare(0, m_f->mode.size(), m_f->mode) == 0) {
                mode->SetCurSel(i);
                break;
            }
        }
        filter->SetCurSel(filter->FindStringExact(-1, m_f->filter.c_str()));
        SetDlgItemText(kName, m_f->name.c_str());
        // Every significant digit of the double: OK without a change must give back the same frequency.
        SetDlgItemText(kFrequency, strprintf("%.15g", m_f->frequency).c_str());
        SetDlgItemText(kCountry, m_f->country.c_str());
        SetDlgItemText(kLanguage, m_f->language.c_str());
        SetDlgItemText(kNotes, m_f->notes.c_str());
        return TRUE;
    }

    // Checks the frequency before it stores anything, so a refused entry leaves the sheet open and
    // the caller's fields as they were.
    void OnOK() override {
        std::string text;
        GetDlgItemText(kFrequency, text);
        const double lo = m_channel ? 0.1 : 0.0, hi = 90000.0;
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse
        // a good number.
        errno = 0;
        // Checked in single precision, kept in double so that the stored frequency is the one typed.
        const double typed = std::strtod(text.c_str(), &end);
        const float v = static_cast<float>(typed);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // The whole text must be a number, apart from trailing blanks: "7200 " passes, while "7200
        // kHz", an empty field and "1e999" do not.
        if (text.empty() || end == text.c_str() || (end && *end) || errno == ERANGE) {
            MessageBox("Please enter a frequency.", nullptr, MB_OK | MB_ICONEXCLAMATION);
            GetDlgItem(kFrequency)->SetFocus();
            return;
        }
        // Written as a negated range so that NaN, which strtod accepts from the text "nan", fails
        // it too. The lower bound is rounded to float like v, so a typed 0.1 equals it and passes.
        if (!(v >= static_cast<float>(lo) && v <= static_cast<float>(hi))) {
            MessageBox(strprintf("Please enter a frequency between %g and %g.", lo, hi), nullptr,
                       MB_OK | MB_ICONEXCLAMATION);
            GetDlgItem(kFrequency)->SetFocus();
            return;
        }
        m_f->frequency = typed;
        GetDlgItemText(kName, m_f->name);
        GetDlgItemText(kCountry, m_f->country);
        GetDlgItemText(kLanguage, m_f->language);
        GetDlgItemText(kNotes, m_f->notes);
        auto* mode = static_cast<CComboBox*>(GetDlgItem(kMode));
        auto* filter = static_cast<CComboBox*>(GetDlgItem(kFilter));
        // With nothing selected the index is -1 and there is no text to read, so the old value
        // stays.
        if (mode->GetCurSel() >= 0) mode->GetLBText(mode->GetCurSel(), m_f->mode);
        if (filter->GetCurSel() >= 0) filter->GetLBText(filter->GetCurSel(), m_f->filter);
        CDialog::OnOK();
    }

  private:
    bool m_channel;
    SheetFields* m_f;
};

}  // namespace

// Edits a copy and puts it back after OK. The initialiser is positional: it must follow the order
// of SheetFields, and two strings swapped would still compile.
int CEditStationDialog::DoModal() {
    SheetFields f{m_name, m_country, m_mode, m_filter, m_language, m_notes, m_frequency};
    StationSheet dlg(false, &f);
    const int r = static_cast<int>(dlg.DoModal());
    // The filter shown is kept even on Cancel: a name the table does not have became row 1's.
    m_filter = f.filter;
    if (r != IDOK) return IDCANCEL;
    m_name = f.name;
    m_country = f.country;
    m_mode = f.mode;
    m_language = f.language;
    m_notes = f.notes;
    m_frequency = f.frequency;
    return IDOK;
}

// Same flow with the channel form: the number travels as text in name and the service in country.
int CEditStationDialogPCCW::DoModal() {
    SheetFields f{strprintf("%d", m_channel), m_service, m_mode, m_filter, m_language, m_notes, m_frequency};
    StationSheet dlg(true, &f);
    const int r = static_cast<int>(dlg.DoModal());
    m_filter = f.filter;
    if (r != IDOK) return IDCANCEL;
    // atoi reads the leading digits: "12a" gives 12, and text without any gives 0.
    m_channel = std::atoi(f.name.c_str());
    m_service = f.country;
    m_mode = f.mode;
    m_language = f.language;
    m_notes = f.notes;
    m_frequency = f.frequency;
    return IDOK;
}
