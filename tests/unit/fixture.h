// Shared fixture of the unit tests: the plug-in as just loaded, the
// recording platform cleared, the simulator reset to permissive mode, and a
// private folder for settings files.
#ifndef TESSARON_TEST_FIXTURE_H
#define TESSARON_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessaron_DUT_Control.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "expected_texts.h"
#include "platform_recording.h"
#include "wlm_sim.h"

class Plugin_Test : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside this test's own folder.
    std::string Path(const std::string &name) const;
    // Writes `content` byte for byte into a file of this test's folder and
    // makes it the settings file in force.
    std::string Use_Settings(const std::string &content, const std::string &name = "settings.txt");
    // Settings file text with debug on/off and all waits 0.
    static std::string Fast_Settings(bool debug);
    // Settings file with debug on/off and all waits 0; then DUT_Open, with
    // boxes and the device log cleared afterwards. Returns DUT_Open's result.
    bool Open_Quiet(bool debug = false);

    static std::string Read_File(const std::string &path);
    static bool File_Exists(const std::string &path);

    // The boxes shown so far, as "caption|text".
    static std::vector<std::string> Boxes();
    // Just the texts of the boxes shown so far.
    static std::vector<std::string> Box_Texts();
    // The device calls so far, as "name(args)".
    static std::vector<std::string> Calls();

    std::string folder_;
};

// The error box text for a failing WLM function.
std::string Error_Box(const std::string &function);

#endif
