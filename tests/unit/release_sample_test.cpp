// The release's sample settings file is exactly what the plug-in itself
// writes when it creates a missing settings file.
#include "fixture.h"

namespace {

// The source tree's release folder, as the build names it (the compiler
// maps source paths in __FILE__ to relative ones).
std::string Release_Sample() {
    return std::string(DUT_RELEASE_DIR) + "/Tessaron_Control_Settings.txt";
}

using Release_Sample_File = Plugin_Test;

TEST_F(Release_Sample_File, IsTheFileThePluginCreates) {
    ASSERT_TRUE(File_Exists(Release_Sample()));
    std::string created = Path("created.txt");
    ASSERT_TRUE(DUT_Settings_File_Path(const_cast<char *>(created.c_str()), 1));
    ASSERT_TRUE(DUT_Open());
    EXPECT_EQ(Read_File(created), Read_File(Release_Sample()));
}

} // namespace
