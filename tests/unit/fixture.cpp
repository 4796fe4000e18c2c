#include "fixture.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

void Plugin_Test::SetUp() {
    // As just after loading: zero-filled records, default settings path.
    memset(&Ctrl_Status, 0, sizeof Ctrl_Status);
    memset(&Settings, 0, sizeof Settings);
    memset(&Gbl_Store, 0, sizeof Gbl_Store);
    memcpy(Settings_FilePath, Default_Settings_FilePath, sizeof Default_Settings_FilePath);
    recording::Clear();
    wlm_sim::Reset();
    wlm_sim::Set_Strict(false);

    char pattern[] = "/tmp/dut-unit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
}

void Plugin_Test::TearDown() {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
    recording::Clear();
}

std::string Plugin_Test::Path(const std::string &name) const {
    return folder_ + "/" + name;
}

std::string Plugin_Test::Use_Settings(const std::string &content, const std::string &name) {
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << content;
    EXPECT_TRUE(DUT_Settings_File_Path(const_cast<char *>(path.c_str()), 1));
    return path;
}

std::string Plugin_Test::Fast_Settings(bool debug) {
    return std::string("DEBUG,") + (debug ? "TRUE" : "FALSE") +
           "\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\n";
}

bool Plugin_Test::Open_Quiet(bool debug) {
    Use_Settings(Fast_Settings(debug));
    bool opened = DUT_Open() == 1;
    recording::Clear();
    wlm_sim::Clear_Log();
    return opened;
}

std::string Plugin_Test::Read_File(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool Plugin_Test::File_Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> Plugin_Test::Boxes() {
    std::vector<std::string> boxes;
    for (const Recorded_Box &box : recording::Boxes())
        boxes.push_back(box.caption + "|" + box.text);
    return boxes;
}

std::vector<std::string> Plugin_Test::Box_Texts() {
    std::vector<std::string> texts;
    for (const Recorded_Box &box : recording::Boxes())
        texts.push_back(box.text);
    return texts;
}

std::vector<std::string> Plugin_Test::Calls() {
    return wlm_sim::Log_Texts();
}

std::string Error_Box(const std::string &function) {
    return "Error|Tessaron WLM API Error (" + function + ")";
}
