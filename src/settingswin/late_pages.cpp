// Pages of the settings window made when first shown. Start-up makes only the controls other code reads;
// the colour, transverter, band-assignment, control-assignment, step, K2-filter, default-AGC, CW-slider,
// RTTY, accessory-port and most "Preferences3" controls are made when the operator first turns to their page,
// or when code outside the start-up fill, the apply step and the exit save asks for a name no control carries
// yet. A part made late is filled with the values in force, which are the values the apply step compares it
// with, so making it changes nothing and sends no change notice. Until the control-assignment lists exist,
// the selections asked of them are held here and answered from their rows; what the radio's reports ask of a
// control not made yet is held and done when it is made.
#include "settingswin/settings_window.h"

CTransOps::ExistingControlsOnly::ExistingControlsOnly(const CTransOps* w) : m_window(w) {
    if (m_window) ++m_window->m_existingOnly;
}

CTransOps::ExistingControlsOnly::~ExistingControlsOnly() {
    if (m_window) --m_window->m_existingOnly;
}

void CTransOps::MakeOrDefer(LatePart part) {
    if (m_deferPages) return;
    // Made where the link stands, each time the link runs: a link run again makes all of its controls again.
    m_partBuilt[part] = false;
    MakePart(part);
}

void CTransOps::MakePart(LatePart part) {
    if (m_partBuilt[part]) return;
    m_partBuilt[part] = true;
    switch (part) {
        case kColorsPart:
            CreateColorsPageControls();
            break;
        case kSixTwoTransverterPart:
            CreateSixTwoTransverterControls();
            break;
        case kUserTransverterPart:
            CreateUserTransverterControls();
            break;
        case kBandAssignPart:
            CreateBandAssignControls();
            break;
        case kAssignmentPart:
            CreateAssignmentLists(14);
            break;
        case kK2FiltersPart:
            CreateK2FilterControls();
            break;
        case kStepsPart:
            CreateStepControls();
            break;
        case kDefaultAgcPart:
            CreateDefaultAgcControls();
            break;
        case kPreferences3Part:
            MakePreferences3Boxes(false, true);
            break;
        case kCwSlidersPart:
            CreateCwSliderControls();
            break;
        case kRttyModePart:
            CreateRttyModeControls();
            break;
        case kCwTagsPart:
            CreateCwTagControls();
            break;
        case kRttyPart:
            CreateRttyPageControls();
            break;
        case kPortListsPart:
            CreatePortListControls();
            break;
        case kLateParts:
            break;
    }
}

namespace {

// The parts each internal page shows.
std::vector<CTransOps::LatePart> PartsOfPage(int page) {
    switch (page) {
        case 1:
            return {CTransOps::kDefaultAgcPart};
        case 2:
            return {CTransOps::kPreferences3Part};
        case 5:
            return {CTransOps::kColorsPart};
        case 6:
        case 14:
        case 21:
            return {CTransOps::kPortListsPart};
        case 7:
            return {CTransOps::kSixTwoTransverterPart};
        case 8:
        case 9:
            return {CTransOps::kUserTransverterPart};
        case 10:
            return {CTransOps::kUserTransverterPart, CTransOps::kPortListsPart};
        case 11:
            return {CTransOps::kRttyModePart, CTransOps::kCwTagsPart, CTransOps::kRttyPart};
        case 12:
            return {CTransOps::kBandAssignPart};
        case 13:
            return {CTransOps::kStepsPart};
        case 15:
            return {CTransOps::kCwSlidersPart, CTransOps::kPortListsPart};
        case 16:
            return {CTransOps::kRttyPart};
        case 18:
        case 19:
        case 20:
            return {CTransOps::kAssignmentPart};
        case 24:
            return {CTransOps::kK2FiltersPart, CTransOps::kPortListsPart};
        default:
            return {};
    }
}

}  // namespace

void CTransOps::MakeLate(LatePart part) {
    if (m_partBuilt[part] || !GetSafeHwnd()) return;
    const std::size_t first = m_controls.size();
    m_partMaking = true;
    MakePart(part);
    {
        ExistingControlsOnly quiet(this);
        FillLatePart(part);
        ShowHeldReports();
    }
    m_partMaking = false;
    // Made with the window open: shown only when their page is.
    for (std::size_t i = first; i < m_controls.size(); ++i)
        if (CWnd* w = m_controls[i].get(); w->GetSafeHwnd() && (w->GetStyle() & WS_VISIBLE))
            w->ShowWindow(SW_HIDE);
}

void CTransOps::BuildPage(int page) {
    for (LatePart part : PartsOfPage(page)) MakeLate(part);
}

void CTransOps::BuildAllPages() {
    for (int part = 0; part < kLateParts; ++part) MakeLate(static_cast<LatePart>(part));
}

bool CTransOps::PartsPending() const {
    if (!m_deferPages) return false;
    for (bool built : m_partBuilt)
        if (!built) return true;
    return false;
}

void CTransOps::HoldReport(const std::string& kind, const std::vector<std::string>& names, int id,
                           std::function<void()> show) {
    std::string key = kind + "|" + std::to_string(id);
    for (const std::string& n : names) key += "|" + n;
    // Only the latest of a row and kind counts; it goes after the others, in the order the reports came.
    std::erase_if(m_heldReports, [&](const HeldReport& h) { return h.key == key; });
    m_heldReports.push_back({key, names, id, std::move(show)});
}

void CTransOps::ShowHeldReports() {
    // A report for a control of a part still to be made (or of no part of this radio) waits on.
    std::vector<HeldReport> waiting;
    for (HeldReport& h : m_heldReports) {
        bool made = false;
        for (const std::string& n : h.names) made = made || Field(n, h.id) != nullptr;
        if (made)
            h.show();
        else
            waiting.push_back(std::move(h));
    }
    m_heldReports = std::move(waiting);
}

bool CTransOps::BuildPendingOnMiss() const {
    if (!m_deferPages || m_existingOnly > 0 || m_partMaking) return false;
    if (!PartsPending()) return false;
    // The name may be one of a part not made yet: making it keeps the answer what it was before parts
    // were made late.
    const_cast<CTransOps*>(this)->BuildAllPages();
    return true;
}

bool CTransOps::AssignmentListsPending() const {
    return m_deferPages && m_assignmentFormSet && !m_partBuilt[kAssignmentPart] &&
           m_assignmentListsMade == 0 && GetSafeHwnd();
}

void CTransOps::SetPendingAssignment(int n, const std::string& name) {
    if (n >= 1 && n <= 14) m_pendingAssignments[n - 1] = name;
}

const std::optional<std::string>& CTransOps::PendingAssignment(int n) const {
    static const std::optional<std::string> none;
    return n >= 1 && n <= 14 ? m_pendingAssignments[n - 1] : none;
}
