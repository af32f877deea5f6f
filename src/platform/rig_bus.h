// The rig object offered to logging programs on the session D-Bus.
//
// One object at path "/Rig" with the interface "org.rigdesk.Rig" and four methods, every result an int16:
//   GetRigStatus() -> (result n, modeA n, modeB n, freqA d, freqB d, split n)
//   SetRigStatus(modeA n, modeB n, freqA d, freqB d, split n) -> result n
//   SetPTTState(on n) -> result n
//   SetRITState(on n) -> result n
// It is found under well-known bus names: "org.rigdesk.Rig" for the main registration and
// "org.rigdesk.Rig.Instance<n>" (n = 1 to 15, decimal) for a numbered instance, so that several running
// programs can be told apart. Calls arrive through the event loop of the user-interface thread.
#pragma once

#include <string>

namespace platform {

class RigBusHandler {
  public:
    virtual ~RigBusHandler() = default;
    virtual short GetRigStatus(short* modeA, short* modeB, double* freqA, double* freqB, short* split) = 0;
    virtual short SetRigStatus(short modeA, short modeB, double freqA, double freqB, short split) = 0;
    virtual short SetPTTState(short on) = 0;
    virtual short SetRITState(short on) = 0;
};

inline constexpr char kRigBusName[] = "org.rigdesk.Rig";
inline constexpr char kRigBusPath[] = "/Rig";
inline constexpr char kRigBusInterface[] = "org.rigdesk.Rig";

// Offers the handler under the bus name; a cookie above 0, or 0 when the session bus cannot be reached or
// the name is taken (the reason goes to *why).
unsigned long RegisterRigObject(const std::string& busName, RigBusHandler* handler, std::string* why);
// Gives up the registration; the object leaves the bus with its last name. Unknown cookies are ignored.
void RevokeRigObject(unsigned long cookie);

}  // namespace platform
