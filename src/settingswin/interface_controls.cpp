// The last link of the settings window's creation chain: the Interface and Interface2 pages (radio
// models, ports, baud rate, network and remote-base fields, second receivers), the headings of three
// other pages, the XK2000 and RX-340 options, the page buttons and the page selector.
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "settingswin/settings_window.h"
#include "shared/model_codes.h"
#include "shared/radio_state.h"
#include "widgets/bistate_button.h"

namespace {

// Row order carries meaning: the strings are added in this order and ShowInterfacePage compares
// the list's selected row with fixed numbers. Row 1 is "Talvane/Jupiter", rows 5, 6, 7 and 12 are
// the RX340, RX331, RX330 and RX400, which bring up the baud list, and row 11 is the Omni VII over
// Ethernet, which brings up the connection fields. An entry put in before any of these shifts the
// tests onto other radios.
const char* const kTenTecModels[] = {"TenTec Not Used",
                                     "Talvane/Jupiter",
                                     "Jupiter Logging Mode Only",
                                     "RX350 Only",
                                     "RX320 Only",
                                     "RX340 Only",
                                     "RX331 Only",
                                     "RX330 Only",
                                     "Argonaut V Only",
                                     "Omni VII Front Panel Mode",
                                     "Omni VII Serial Remote Mode",
                                     "Omni VII Ethernet Remote Mode",
                                     "RX400 Only",
                                     "Rohde & Schwarz XK2000",
                                     "Rohde & Schwarz EK890",
                                     "Kachina 505DSP"};

// The "Not Used" entry has to stay first, because the list is made with row 0 selected.
const char* const kKenwoodModels[] = {"Kenwood Not Used",
                                      "Kenwood TS-850",
                                      "Kenwood TS-950",
                                      "Kenwood TS-570D",
                                      "Kenwood TS-870S",
                                      "Kenwood TS-570S",
                                      "Kenwood TS-480SAT",
                                      "Kenwood TS-480HX",
                                      "Kenwood TS-2000",
                                      "Elecraft K3, K3s",
                                      "Elecraft K3 Dual, K3s Dual",
                                      "Flex (not F6000 series)",
                                      "Flex-5000 & RX2",
                                      "Elecraft K2",
                                      "Yaesu FT-450",
                                      "Yaesu FT-950",
                                      "Yaesu FT-2000",
                                      "Yaesu FT-2000D",
                                      "Yaesu FT-5000",
                                      "Yaesu FT-9000",
                                      "Yaesu FT-9000MP",
                                      "Kenwood TS-590S",
                                      "Elecraft KX3",
                                      "Yaesu FT-3000",
                                      "Kenwood TS-990S",
                                      "Yaesu FT-1200",
                                      "Flex 6000",
                                      "Yaesu FT-991",
                                      "Elecraft KX2",
                                      "Yaesu FT-891",
                                      "SDRConsole",
                                      "Yaesu FTdx-101D",
                                      "Yaesu FTdx-101MP",
                                      "Kenwood TS-890S",
                                      "Expert SDR",
                                      "Elecraft K4 Ethernet",
                                      "Yaesu FTdx-10",
                                      "Yaesu FT-710",
                                      "ANAN Thetis no RX2",
                                      "ANAN Thetis with RX2"};

}  // namespace

// Makes the controls for every radio family, whichever one is in force, and leaves it to the
// Show...Page methods to pick from them. That is why several controls below are given the same
// rectangle: the page methods choose which of them appears.
void CTransOps::CreateInterfaceControls() {
    // Headings of other pages and the XK2000 diagnostics.
    m_colorsHeading = Label("Colors (Program Restart Required)", 120, 10, 360, 25);
    m_xkHeading = Label("XK2000 Diagnostics", 120, 10, 360, 25, true);
    // Each button is 62 units wide from its left edge, so "CM Status" runs from 120 to 182 and
    // leaves a gap before "Bit Start" at 200.
    const struct {
        const char* text;
        int id;
        int l;
    } xk[] = {{"CM Status", 1528, 120}, {"Bit Start", 1529, 200}, {"Bit Inquiry", 1530, 280}};
    for (int i = 0; i < 3; ++i) {
        m_xkButtons[i] = TwoState(xk[i].text, xk[i].id, xk[i].l, 160, xk[i].l + 62, 180);
        m_xkButtons[i]->SetOnColor(RGB(255, 0, 0));
    }
    // The text is also a lookup key: ShowUserTransverterPage asks for exactly this string,
    // spelling included, so the two have to be changed together.
    m_userTvHeading = Label("User Tranverters (Program Restart Required)", 120, 10, 360, 25);
    m_externalHeading = Label("External Ports", 120, 10, 200, 25);

    // Interface page.
    m_ifHeading = Label("Primary Radio Port (pgm restart required)", 120, 10, 360, 40);
    m_tenTecLabel = Label("TenTec Radio Selection:", 110, 40, 360, 55);
    m_kenwoodLabel = Label("Kenwood/Flex/Elecraft/Yaesu Radio Selection:", 110, 100, 360, 115);
    m_primaryPort = List(1317, 110, 190, 270, 270);
    Name(m_primaryPort, "Primary Radio Port (pgm restart required)");
    // The rectangle covers the opened list as well as the closed box, as Windows combo boxes take
    // their height, so its lower edge at 340 passes over the Kenwood list that stands at 120.
    m_tenTecModels = DropList(2616, 110, 60, 270, 340);
    for (const char* m : kTenTecModels) m_tenTecModels->AddString(m);
    Name(m_tenTecModels, "TenTec Radio Selection:");
    // Row 1, not the "Not Used" row, is the starting selection. ShowInterfacePage treats row 1 as
    // a case of its own when it decides whether to offer "Get Radio at Start".
    m_tenTecModels->SetCurSel(1);
    m_kenwoodModels = DropList(2493, 110, 120, 270, 460, true);
    for (const char* m : kKenwoodModels) m_kenwoodModels->AddString(m);
    Name(m_kenwoodModels, "Kenwood/Flex/Elecraft/Yaesu Radio Selection:");
    m_kenwoodModels->SetCurSel(0);
    m_getRadioAtStart = CheckBox("Get Radio at Start", 2483, 270, 30, 385, 45);
    m_microham = CheckBox("Using Microham Band Decoder", 2441, 110, 150, 300, 165);
    m_skipRts = CheckBox("Skip RTS for Kenwood", 2441, 220, 150, 370, 165);
    m_writelogMulti = CheckBox("WriteLog Multiple Radio", 2484, 110, 170, 300, 185);

    // Network block.
    m_tciLabel = Label("TCI Port", 10, 210, 70, 225);
    m_tciEdit = Edit(2712, 10, 230, 70, 245);
    Name(m_tciEdit, "TCI Port");
    // Roles other than these two get no port label, so the naming further down has to test the
    // pointer first. The radio server is tested first and keeps the plain "Port" even when Thetis
    // is in use.
    if (g_radioserver)
        m_portLabel = Label("Port", 10, 210, 70, 225);
    else if (g_hermes == hermes::kThetis)
        m_portLabel = Label("Thetis Port", 10, 210, 70, 225);
    // Shares its rectangle with the TCI edit and its id, 2593, with the address, IRB password and
    // pass code edits. The id alone therefore does not identify the field; FillNetworkFields
    // passes a name along with it.
    m_portEdit = Edit(2593, 10, 230, 70, 245);
    // The edit ends up with two names where a label exists: a radio server without Thetis gives it
    // "Port" and "TCP PORT". FillNetworkFields offers both spellings, so either one reaches it.
    if (m_portLabel) Name(m_portEdit, m_portLabel->GetWindowTextString());
    // The link's port in every role, the operator client's included, whose field has no label of its own.
    Name(m_portEdit, g_hermes == hermes::kThetis ? "THETIS PORT" : "TCP PORT");
    m_netRadioIpLabel = Label("Radio IP", 110, 210, 170, 225);
    m_netRadioIp = Edit(2599, 175, 210, 380, 225);
    // The address edit below can carry the name "Radio IP" too. The ids tell them apart: this one
    // is filled under 2599, the other under 2593.
    Name(m_netRadioIp, "Radio IP");
    m_addressLabel = Label(!slicemode::IsNetwork(g_slicemode) ? "Radio IP" : "Server IP", 110, 250, 170, 265);
    m_address =
        !slicemode::IsNetwork(g_slicemode) ? Edit(2593, 175, 190, 380, 205) : Edit(2593, 175, 250, 380, 265);
    // The label, the edit's place and this name all hang on the same slice-mode test, so they have
    // to change together.
    Name(m_address, !slicemode::IsNetwork(g_slicemode) ? "Radio IP" : "Server IP");
    m_serialLabel = Label("Radio Serial #", 110, 255, 180, 270);
    m_serial = Edit(2706, 185, 255, 380, 270);
    Name(m_serial, "Radio Serial #");
    m_irbLabel = Label("IRB Password", 110, 230, 180, 245);
    // FillNetworkFields finds this edit by caption and id, sets its password character and then
    // writes the stored text. A new caption here needs the same change there.
    m_irbPassword = Edit(2593, 185, 230, 380, 245);
    Name(m_irbPassword, "IRB Password");
    m_passCodeLabel = Label("Pass Code", 110, 230, 170, 245);
    m_passCode = Edit(2593, 175, 230, 270, 245);
    Name(m_passCode, "Pass Code");

    // Remote-base role labels.
    m_operatorClientLabel = Label("Operator Client", 10, 190, 90, 205);
    // Stands in the same place as the operator client label; the role flags tested in
    // ShowInterfacePage decide which is shown.
    m_radioServerLabel = Label("Radio Server", 10, 190, 90, 205);

    // Flex check boxes.
    m_f6kDirect = CheckBox("Direct IP Address Connect", 580, 110, 190, 260, 205);
    m_f6kChooser = CheckBox("Multiple Flex Radios", 580, 262, 190, 390, 205);
    m_f6kFirstGui = CheckBox("Connect to First GUI", 580, 110, 210, 290, 225);

    // Interface2 page.
    m_if2Heading = Label("Second Radio Port (pgm restart required)", 120, 10, 360, 40);
    m_secondPort = List(2474, 110, 180, 270, 270);
    Name(m_secondPort, "Second Radio Port (pgm restart required)");
    m_rx320 = CheckBox("RX320", 2473, 110, 30, 370, 45);
    m_secondTalvane = CheckBox("Second Talvane/Jupiter", 2469, 110, 50, 370, 65);
    m_rx350 = CheckBox("RX350", 2470, 110, 70, 370, 85);
    m_rx331 = CheckBox("RX331", 2471, 110, 90, 240, 105);
    m_rx330 = CheckBox("RX330", 2488, 240, 90, 370, 105);
    m_rx340 = CheckBox("RX340", 2472, 110, 110, 370, 125);
    m_secondK2 = CheckBox("Second Elecraft K2", 2486, 110, 130, 370, 145);
    m_expertRx2 = CheckBox("EXPERT RX2", 1557, 110, 150, 370, 165);
    // Takes the same rectangle as "EXPERT RX2". ShowSecondRadioPage returns right after showing
    // the Expert controls, so it does not put both on the page.
    m_reinitRx340 = CheckBox("ReInitialize RX340", 1501, 110, 150, 370, 165);

    // The radio baud rate.
    m_kenwoodBaudLabel = Label(g_yaesu ? "Yaesu BAUD" : "Kenwood BAUD", 5, 130, 100, 150);
    m_rx340BaudLabel = Label(g_rx340 == rx340::kRx400 ? "RX400 BAUD" : "RX340 BAUD", 5, 130, 100, 150);
    // One list serves both the Kenwood/Yaesu radio and the RX-340 family, whose labels lie on top
    // of each other above it.
    m_baud = DropList(2475, 5, 150, 100, 370);
    // Both label texts become names of the one list, read back from the labels so that they follow
    // the family: with a Yaesu and an RX400 in force the names are "Yaesu BAUD" and "RX400 BAUD".
    Name(m_baud, m_kenwoodBaudLabel->GetWindowTextString());
    Name(m_baud, m_rx340BaudLabel->GetWindowTextString());
    for (const char* b : {"4800", "9600", "19200"}) m_baud->AddString(b);
    // The rows depend on the radio, so a row number does not stand for a fixed rate. With an
    // RX400, 38400 is row 3 and 57600 row 4; with an RX340 beside a Kenwood that qualifies below,
    // 38400 is left out and 57600 becomes row 3.
    if (g_rx340 != rx340::kRx340) m_baud->AddString("38400");
    // The K3 group has to be excluded by name, because the "or later" test is a range of model
    // codes that does not by itself keep that group out.
    if ((model::IsTs570DOrLater(g_k2) && !IsK3Group()) || g_rx340 == rx340::kRx400)
        m_baud->AddString("57600");
    if (IsTs480Group() || g_ft710) m_baud->AddString("115200");

    // RX-340 start-up options.
    m_rx340AtStart = CheckBox("Get RX340 Frequency at Startup", 2438, 110, 10, 370, 25);
    m_rx340Local = CheckBox("Get RX340 Local Values", 2439, 110, 30, 370, 45);

    // Page stepping and the page selector, shown on every page.
    m_menuUp = TwoState("Menu Up", 5060, 10, 40, 95, 55);
    m_menuDown = TwoState("Menu Down", 5061, 10, 60, 95, 75);
    for (CBiStateButton* b : {m_menuUp, m_menuDown}) {
        b->SetOnColor(g_buttonselectedtextcolor);
        b->SetOffColor(g_buttontextcolor);
    }
    m_PageSelector = DropList(2370, 1, 10, 105, 600);
    // No page method shows these three, so they are entered in the permanent set instead.
    m_permanent.insert(m_permanent.end(), {m_menuUp, m_menuDown, m_PageSelector});

    // Port lists in their fill order: the two radio port lists before the accessory lists made earlier.
    m_portLists.insert(m_portLists.begin(), {m_primaryPort, m_secondPort});

    BuildPageList();
}
