// The submission address: each typed value percent-encoded as a query value,
// the commas between the friends and the keys as they stand.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "email/submission_address.h"

namespace {

struct EncodeCase {
    std::string typed;
    std::string encoded;
};

class PercentEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncodeTest, EncodesEveryByteThatCouldSplitOrChangeAValue) {
    EXPECT_EQ(percent_encode_query_value(GetParam().typed), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Values, PercentEncodeTest,
                         ::testing::Values(EncodeCase{"", ""},
                                           // An ordinary address and the unreserved marks read unchanged.
                                           EncodeCase{"Jane.Doe-1_x~y@mail.example.org",
                                                      "Jane.Doe-1_x~y@mail.example.org"},
                                           EncodeCase{"a b", "a%20b"},
                                           // Characters that would end the value or begin another key.
                                           EncodeCase{"a&fe=evil@x.y", "a%26fe%3Devil@x.y"}, EncodeCase{"x,y", "x%2Cy"},
                                           EncodeCase{"#top", "%23top"},
                                           // The script would read "+" as a blank, and "%" as an escape.
                                           EncodeCase{"a+b", "a%2Bb"}, EncodeCase{"100%", "100%25"},
                                           EncodeCase{"/?:;'\"<>\\", "%2F%3F%3A%3B%27%22%3C%3E%5C"},
                                           // Tabs and line breaks are not trimmed and not lost.
                                           EncodeCase{"\tx\r\n", "%09x%0D%0A"},
                                           // Bytes beyond plain ASCII, one escape per byte.
                                           EncodeCase{"Ren\xC3\xA9", "Ren%C3%A9"},
                                           EncodeCase{std::string("a\0b", 3), "a%00b"}, EncodeCase{"\xFF", "%FF"}));

TEST(FriendsListTest, AlwaysFiveItemsAndFourCommas) {
    EXPECT_EQ(build_friends_list({"", "", "X", "", ""}), ",,X,,");
    EXPECT_EQ(build_friends_list({"", "", "", "", ""}), ",,,,");
    EXPECT_EQ(build_friends_list({"a@b.c", "d@e.f", "g@h.i", "j@k.l", "m@n.o"}), "a@b.c,d@e.f,g@h.i,j@k.l,m@n.o");
}

TEST(FriendsListTest, TrimsBlanksOnlyAndEncodesWhatIsLeft) {
    EXPECT_EQ(build_friends_list({"  a@b.c  ", "   ", "\tx@y.z", "p q@r.s", "u,v@w.x"}),
              "a@b.c,,%09x@y.z,p%20q@r.s,u%2Cv@w.x");
}

TEST(SubmissionAddressTest, IsBuiltFieldByFieldWithNothingBetween) {
    EXPECT_EQ(build_submission_address("https://www.example.com", "a@b.c,,,,", "me@x.org", "Ann"),
              "https://www.example.com/emsoftware.php?s=8&te=a@b.c,,,,&fe=me@x.org&n=Ann");
}

TEST(SubmissionAddressTest, EncodesTheOwnAddressAndTheFirstName) {
    EXPECT_EQ(build_submission_address("http://shop.example.net:8080", ",,X,,", "me&n=1@x.org", "Ann Lee&Co"),
              "http://shop.example.net:8080/emsoftware.php?s=8&te=,,X,,&fe=me%26n%3D1@x.org&n=Ann%20Lee%26Co");
}

TEST(SubmissionAddressTest, KeepsEmptyValuesAsEmpty) {
    EXPECT_EQ(build_submission_address("https://a.example", ",,,,", "", ""),
              "https://a.example/emsoftware.php?s=8&te=,,,,&fe=&n=");
}

}  // namespace
