// DLL_Info and DUT_Support_Info: constants only, exactly the bytes of the
// answer, no box even in debug mode, the same in every phase of the device.
#include <string.h>

#include <tuple>

#include "phases.h"

namespace {

class Identification : public Phase_Test,
                       public ::testing::WithParamInterface<std::tuple<Phase, bool>> {
  protected:
    void SetUp() override {
        Phase_Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(Enter(std::get<0>(GetParam()), std::get<1>(GetParam())));
    }
};

// A host buffer larger than the answer, pre-filled with a marker.
struct Marked_Buffer {
    char bytes[16];
    Marked_Buffer() { memset(bytes, '#', sizeof bytes); }
    // The answer and its NUL, then the marker untouched up to the end.
    ::testing::AssertionResult Holds(const char *text) const {
        size_t used = strlen(text) + 1;
        if (memcmp(bytes, text, used) != 0)
            return ::testing::AssertionFailure() << "does not start with \"" << text << "\"";
        for (size_t at = used; at < sizeof bytes; ++at)
            if (bytes[at] != '#')
                return ::testing::AssertionFailure() << "byte " << at << " after the NUL touched";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(Identification, InfoWritesTheThreeTextsAndNothingBeyond) {
    Marked_Buffer desc, pnum, vnum;
    Records_Snapshot before = Records_Snapshot::Take();
    EXPECT_EQ(DLL_Info(desc.bytes, pnum.bytes, vnum.bytes), 1);
    EXPECT_TRUE(desc.Holds("Tessaron"));
    EXPECT_TRUE(pnum.Holds("40731"));
    EXPECT_TRUE(vnum.Holds("0.02"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(before.Unchanged());
}

TEST_P(Identification, SupportInfoWritesNineFlagsAndNothingAround) {
    const int marker = -7;
    int flags[11];
    for (int &flag : flags)
        flag = marker;
    Records_Snapshot before = Records_Snapshot::Take();
    EXPECT_EQ(DUT_Support_Info(&flags[1]), 1);
    const std::vector<int> expected = {marker, 0, 0, 0, 0, 0, 0, 1, 0, 1, marker};
    EXPECT_EQ(std::vector<int>(flags, flags + 11), expected);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(before.Unchanged());
}

std::string Phase_Case_Name(const ::testing::TestParamInfo<std::tuple<Phase, bool>> &param) {
    return std::string(Phase_Name(std::get<0>(param.param))) +
           (std::get<1>(param.param) ? "_Debug" : "_Quiet");
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, Identification,
                         ::testing::Combine(::testing::Values(Phase::Before_Open, Phase::While_Open,
                                                              Phase::After_Close),
                                            ::testing::Bool()),
                         Phase_Case_Name);

} // namespace
