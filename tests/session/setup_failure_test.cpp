// A broken installation ends in the missing-files message, never in a crash:
// the box appears captioned with the program's title, and once it is closed
// the session ends normally.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "session_fixture.h"
#include "tests/platform/bmp_writer.h"

namespace session_test {
namespace {

// TooLarge: a picture of a few hundred bytes that declares 32768 x 32768
// pixels, a size the loader refuses.
enum class Damage { Missing, NotAPicture, TooLarge };

struct SetupCase {
    const char* name;
    const char* asset;  // the picture damaged, or nullptr
    Damage damage;
    const char* heart_amount;  // nullptr: the key is absent
    // The most address space the program may take, in megabytes; 0: no limit.
    int address_limit_mb = 0;
};

std::string settings_with_amount(const char* amount) {
    std::string text = "[settings]\n";
    if (amount != nullptr) text += std::string("scHeartAmt=") + amount + "\n";
    return text + "\n[applic]\nappdisplay=1\nappcurrent=0\nappalert=5\n";
}

class SetupFailure : public SessionTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupFailure, ShowsTheMissingFilesMessageAndEndsNormally) {
    const SetupCase& c = GetParam();
    folder().write_settings(settings_with_amount(c.heart_amount));
    if (c.asset != nullptr) {
        std::filesystem::remove(folder().asset(c.asset));
        if (c.damage == Damage::NotAPicture) std::ofstream(folder().asset(c.asset)) << "this is not a picture\n";
        if (c.damage == Damage::TooLarge) {
            bmp_writer::Save(folder().asset(c.asset),
                             bmp_writer::Declaring(32768, 32768, 8, bmp_writer::Compression::Rle8, {0, 1}));
        }
    }
    std::vector<std::string> launcher;
    if (c.address_limit_mb != 0) {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer reserves more address space than any limit leaves.
        // Without one, an amount refused at once still shows the message;
        // an amount that needs memory to fail cannot be run here.
        if (std::string(c.heart_amount) == "32766") GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#else
        launcher = {"prlimit", "--as=" + std::to_string(std::int64_t{c.address_limit_mb} << 20)};
#endif
    }
    start("/s", {}, launcher);
    unsigned long box = window_named("Pelandra Screen Saver");
    if (box == 0) {
        auto status = program().wait_for_exit(0);
        FAIL() << "no message box; the program " << (status ? "ended with " + std::to_string(*status) : "still runs")
               << " on " << display() << " after printing:\n"
               << output();
    }
    EXPECT_TRUE(program().running()) << "the program went on without waiting for the message";
    xdo({"key", "--window", std::to_string(box), "Return"});
    EXPECT_EQ(exit_status(), 0);
    // A session that ends through the message is an ended session all the same.
    EXPECT_EQ(setting(folder().settings(), "appcurrent"), "1");
}

const SetupCase kSetupCases[] = {
    {"background_missing", "background.bmp", Damage::Missing, "3"},
    {"heart_missing", "heartballon.bmp", Damage::Missing, "3"},
    {"ribbon_missing", "ribbon.bmp", Damage::Missing, "3"},
    {"caption_missing", "caption.bmp", Damage::Missing, "3"},
    {"logo_missing", "logo.bmp", Damage::Missing, "3"},
    {"title_missing", "title.bmp", Damage::Missing, "3"},
    {"background_not_a_picture", "background.bmp", Damage::NotAPicture, "3"},
    {"heart_not_a_picture", "heartballon.bmp", Damage::NotAPicture, "3"},
    {"ribbon_not_a_picture", "ribbon.bmp", Damage::NotAPicture, "3"},
    {"caption_not_a_picture", "caption.bmp", Damage::NotAPicture, "3"},
    {"logo_not_a_picture", "logo.bmp", Damage::NotAPicture, "3"},
    {"title_not_a_picture", "title.bmp", Damage::NotAPicture, "3"},
    {"background_too_large", "background.bmp", Damage::TooLarge, "3"},
    {"ribbon_too_large", "ribbon.bmp", Damage::TooLarge, "3"},
    {"amount_absent", nullptr, Damage::Missing, nullptr},
    {"amount_empty", nullptr, Damage::Missing, ""},
    {"amount_not_a_number", nullptr, Damage::Missing, "abc"},
    {"amount_32767", nullptr, Damage::Missing, "32767"},
    {"amount_40000", nullptr, Damage::Missing, "40000"},
    // Amounts that the count refuses are refused before any list is sized
    // for them; one it accepts but memory cannot hold ends in the message
    // as well, never in an abort.
    {"amount_32767_limited", nullptr, Damage::Missing, "32767", 512},
    {"amount_40000_limited", nullptr, Damage::Missing, "40000", 512},
    {"amount_100000000_limited", nullptr, Damage::Missing, "100000000", 512},
    {"amount_2000000000_limited", nullptr, Damage::Missing, "2000000000", 512},
    {"amount_32766_limited", nullptr, Damage::Missing, "32766", 512},
};

INSTANTIATE_TEST_SUITE_P(Cases, SetupFailure, ::testing::ValuesIn(kSetupCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Amounts that give no heart assemblies: the scene runs with the logo and the
// title only, and no message appears.
class NoHearts : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoHearts, RunsTheSceneWithLogoAndTitleOnly) {
    folder().write_settings(settings_with_amount(GetParam()));
    ASSERT_NE(start_session(), 0u);
    // The message would come in set-up or at the first frame, and a message
    // box stops the frames until it is answered: frames shown after the
    // first ones show that none came.
    EXPECT_TRUE(frames_shown()) << "a message box appeared";
    EXPECT_EQ(x().find_by_name("Pelandra Screen Saver"), 0u) << "a message box appeared";
    EXPECT_TRUE(program().running());
    xdo({"key", "a"});
    EXPECT_EQ(exit_status(), 0);
}

INSTANTIATE_TEST_SUITE_P(Amounts, NoHearts, ::testing::Values("0", "-3"), [](const auto& param_info) {
    return std::string(param_info.param[0] == '-' ? "minus_3" : "zero");
});

class NoSettingsFile : public SessionTest {};

TEST_F(NoSettingsFile, EndsInTheMissingFilesMessageAndWritesNothing) {
    std::filesystem::remove(folder().file("pelandra.ini"));
    // Without a settings file the amount is absent too: the session ends in
    // the missing-files message, and the schedule, which finds nothing to
    // read, writes nothing either.
    start("/s", {"PELANDRA_TEST_ONLINE=1"});
    unsigned long box = window_named("Pelandra Screen Saver");
    ASSERT_NE(box, 0u);
    xdo({"key", "--window", std::to_string(box), "Return"});
    EXPECT_EQ(exit_status(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder().file("pelandra.ini")));
}

}  // namespace
}  // namespace session_test
