// The receive filter's host text is read no further than its terminator, and
// no further than its 19 characters when it has none: each text ends right
// before a page mapped without access, so a read of one byte more ends the
// test with a fault. Debug mode and the trace log are
// both on, so that the trace text and the log line read it too.
#include "fixture.h"

#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Two pages, the second one inaccessible.
class Guarded_Page {
  public:
    Guarded_Page() : page_((size_t)sysconf(_SC_PAGESIZE)) {
        void *area =
            mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        area_ = area == MAP_FAILED ? nullptr : static_cast<char *>(area);
        if (area_ != nullptr && mprotect(area_ + page_, page_, PROT_NONE) != 0) {
            munmap(area_, 2 * page_);
            area_ = nullptr;
        }
    }
    ~Guarded_Page() {
        if (area_ != nullptr)
            munmap(area_, 2 * page_);
    }
    Guarded_Page(const Guarded_Page &) = delete;
    Guarded_Page &operator=(const Guarded_Page &) = delete;
    bool Ready() const { return area_ != nullptr; }
    // `text` as the last bytes before the guard, with its terminator or
    // without.
    const char *Place(const char *text, bool terminated) {
        size_t length = strlen(text) + (terminated ? 1 : 0);
        char *at = area_ + page_ - length;
        memcpy(at, text, length);
        return at;
    }

  private:
    size_t page_;
    char *area_;
};

struct Filter_Text {
    const char *text;
    bool terminated; // else its 19th character is the last byte before the guard
};

void PrintTo(const Filter_Text &filter_text, std::ostream *out) {
    *out << strlen(filter_text.text) << " characters"
         << (filter_text.terminated ? "" : " without a terminator");
}

class Host_Text_Bounds : public Plugin_Test, public ::testing::WithParamInterface<Filter_Text> {};

} // namespace

TEST_P(Host_Text_Bounds, FilterIsReadUpToItsTerminatorOnly) {
    Guarded_Page guarded;
    ASSERT_TRUE(guarded.Ready());
    std::string log = Path("trace.log");
    Use_Settings("DEBUG,TRUE\nTX_DELAY,0\nRX_DELAY,0\nCHANNEL_SETTLING_DELAY,0\nLOG_FILE," + log +
                 "\n");
    ASSERT_TRUE(DUT_Open());
    recording::Clear();
    const std::string text = GetParam().text;

    ASSERT_EQ(DUT_Set_Rx_MAC_Filter(guarded.Place(text.c_str(), GetParam().terminated)), 1);
    EXPECT_EQ(std::string(Gbl_Store.Rx_Filter_MAC), text);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().front(), "DUT_Set_Rx_MAC_Filter|Rx Filter MAC Address: " + text);
    EXPECT_EQ(Boxes().back(), "DUT_Set_Rx_MAC_Filter|wlmEnableAdapterUp()\nEnable: TRUE");
    EXPECT_NE(Read_File(log).find("DUT_Set_Rx_MAC_Filter(\"" + text + "\") -> true"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, Host_Text_Bounds,
                         ::testing::Values(Filter_Text{"", true}, Filter_Text{"00904c1a2b3c", true},
                                           Filter_Text{"00904c1a2b3c0123456", true},
                                           Filter_Text{"00904c1a2b3c0123456", false}),
                         [](const ::testing::TestParamInfo<Filter_Text> &param_info) {
                             return std::to_string(strlen(param_info.param.text)) + "_characters" +
                                    (param_info.param.terminated ? "" : "_unterminated");
                         });
