// The moments in the device's life at which the stateless entry points are
// called: before any DUT_Open, while the device is open, after DUT_Close,
// each with debug mode on or off. Used by the tests of functions that must
// answer the same whatever the open mark says.
#ifndef TESSARON_TEST_PHASES_H
#define TESSARON_TEST_PHASES_H

#include <string.h>

#include <ostream>
#include <string>

#include "fixture.h"

enum class Phase { Before_Open, While_Open, After_Close };

inline const char *Phase_Name(Phase phase) {
    switch (phase) {
    case Phase::Before_Open:
        return "BeforeOpen";
    case Phase::While_Open:
        return "WhileOpen";
    case Phase::After_Close:
        return "AfterClose";
    }
    return "";
}

// Printed by name in parameterised tests, not as the enum's bytes.
inline void PrintTo(Phase phase, std::ostream *out) {
    *out << Phase_Name(phase);
}

// A copy of the three records, to show that a call left them alone.
struct Records_Snapshot {
    CTRL_STATUS_STRUCT status;
    CTRL_SETTINGS_STRUCT settings;
    GBL_STORE_STRUCT store;

    static Records_Snapshot Take() {
        Records_Snapshot snapshot;
        memcpy(&snapshot.status, &Ctrl_Status, sizeof Ctrl_Status);
        memcpy(&snapshot.settings, &Settings, sizeof Settings);
        memcpy(&snapshot.store, &Gbl_Store, sizeof Gbl_Store);
        return snapshot;
    }
    bool Unchanged() const {
        return memcmp(&status, &Ctrl_Status, sizeof status) == 0 &&
               memcmp(&settings, &Settings, sizeof settings) == 0 &&
               memcmp(&store, &Gbl_Store, sizeof store) == 0;
    }
};

// Fixture that brings the plug-in into a phase with the debug mode asked
// for, then clears the boxes and the device log.
class Phase_Test : public Plugin_Test {
  protected:
    void Enter(Phase phase, bool debug) {
        switch (phase) {
        case Phase::Before_Open:
            if (debug)
                DLL_Test_Mode(1);
            break;
        case Phase::While_Open:
            ASSERT_TRUE(Open_Quiet(debug));
            break;
        case Phase::After_Close:
            ASSERT_TRUE(Open_Quiet(debug));
            ASSERT_TRUE(DUT_Close());
            break;
        }
        ASSERT_EQ(Settings.Debug_Mode, debug);
        ASSERT_EQ(Ctrl_Status.DUT_Opened, phase == Phase::While_Open);
        recording::Clear();
        wlm_sim::Clear_Log();
    }
};

#endif
