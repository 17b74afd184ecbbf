// On a desktop scaled by its user (the Xft.dpi resource) both dialogs are
// drawn larger by the same factor as the resolution: 1.5 times at 144 dots
// per inch, twice at 192. The window grows, the picture shown is the one drawn
// for that size, and every caption can still be read whole: each one is read
// back from the screen by OCR (tesseract) and compared with its text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/dialog_program.h"
#include "pelandra_config.h"

namespace {

struct Caption {
    const char* name;
    int left, top, width, height;  // designed, in pixels at 96 dots per inch
    bool button;                   // the text stands inside a bevel
    const char* text;              // as the dialog shows it
    // The smallest scale at which the reader can read it: the web-site
    // button's domain is set at 6 to 6.5 points to fit, about 8 pixels high
    // at 96 dots per inch, where the reader guesses letters. Its fit there
    // is checked by the text-fit and caption tests.
    double read_from_scale = 1.0;
};

struct Dialog {
    const char* program;
    const char* argument;  // nullptr: none
    int width, height;     // the inner area as designed
    int picture_left, picture_top;
    const char* picture;  // file name in assets/pictures, without its size mark and ".bmp"
    std::vector<Caption> captions;
};

// The mailer's frame stands at 16, 77; the controls inside it are placed
// from there.
constexpr int kFx = 16, kFy = 77;

// The web-site button names the vendor's domain; the build's default one is
// short enough to be shown at a size the reader still reads.
const std::string kWebsiteCaption = std::string("Visit ") + pelandra::config::kVendorDomain;

const Dialog kSettings{"pelandra",
                       "/c",
                       203,
                       179,
                       32,
                       16,
                       "settings_logo",
                       {{"LabelHearts", 24, 106, 89, 17, false, "Amount of Hearts"},
                        {"CmdWebsite", 8, 144, 105, 25, true, kWebsiteCaption.c_str(), 1.5},
                        {"CmdClose", 120, 144, 73, 25, true, "Close"}}};

const Dialog kMailer{
    "pelandrasend",
    nullptr,
    400,
    489,
    kFx + 248,
    kFy + 40,
    "mailer",
    {{"LabelEmail", 16, 8, 367, 65, false,
      "Thank-you for enjoying our screen saver. We only ask one favor... Please recommend this screen saver to "
      "your friends & family so we can keep this screen saver free from ads. A lot of work has been put into our "
      "screen savers and we would like to keep them free. Thanks for your support. This message will only appear "
      "once."},
     {"CommandNeverShow", 16, 448, 89, 25, true, "Never Show"},
     {"LabelSubmit", 120, 448, 185, 33, false, "Please click Submit only once. It takes a couple seconds to process."},
     {"CommandSubmit", 312, 448, 73, 25, true, "Submit"},
     {"LabelFriends", kFx + 16, kFy + 16, 169, 17, false, "Your Friends E-mail"},
     {"LabelFriend1", kFx + 16, kFy + 42, 49, 17, false, "Friend 1"},
     {"LabelFriend2", kFx + 16, kFy + 67, 49, 17, false, "Friend 2"},
     {"LabelFriend3", kFx + 16, kFy + 91, 57, 17, false, "Friend 3"},
     {"LabelFriend4", kFx + 16, kFy + 115, 57, 17, false, "Friend 4"},
     {"LabelFriend5", kFx + 16, kFy + 139, 57, 17, false, "Friend 5"},
     {"LabelMess", kFx + 16, kFy + 168, 129, 17, false, "Your Message"},
     {"LabelFirstName", kFx + 16, kFy + 193, 57, 17, false, "First name"},
     {"LabelSubject", kFx + 16, kFy + 218, 49, 17, false, "Subject"},
     {"LabelMessage", kFx + 16, kFy + 240, 57, 17, false, "Message"},
     {"LabelYourEmail", kFx + 16, kFy + 330, 57, 17, false, "Your e-mail"}}};

struct ScaleCase {
    const char* name;
    const Dialog* dialog;
    const char* xft_dpi;  // "": the resource is not set
    double scale;
    const char* size_mark;  // of the picture drawn for the scale
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

const auto kCases = ::testing::Values(
    ScaleCase{"SettingsUnset", &kSettings, "", 1.0, ""}, ScaleCase{"SettingsAt144", &kSettings, "144", 1.5, "@1.5x"},
    ScaleCase{"SettingsAt192", &kSettings, "192", 2.0, "@2x"}, ScaleCase{"MailerUnset", &kMailer, "", 1.0, ""},
    ScaleCase{"MailerAt144", &kMailer, "144", 1.5, "@1.5x"}, ScaleCase{"MailerAt192", &kMailer, "192", 2.0, "@2x"});

auto case_name = [](const auto& param_info) { return std::string(param_info.param.name); };

int scaled(int designed, double scale) { return static_cast<int>(std::lround(designed * scale)); }

// The dialog started on a desktop of the case's resolution, drawn and with
// the pointer away from every control.
class ScaledDialog {
public:
    explicit ScaledDialog(const ScaleCase& c)
        : m_program(c.dialog->program, c.dialog->argument, desktop::WindowManager::none, c.xft_dpi) {}

    bool ready() {
        if (m_program.window().empty() || !display().wait_until_drawn(window())) return false;
        display().xdotool({"mousemove", "--window", window(), "1", "1"});
        return display().wait_until_drawn(window());
    }
    const desktop::Display& display() const { return m_program.display(); }
    const std::string& window() const { return m_program.window(); }

private:
    dialogs::DialogProgram m_program;
};

class DialogScaleSize : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DialogScaleSize, WindowAndPictureGrowWithTheResolution) {
    const ScaleCase& c = GetParam();
    ScaledDialog dialog(c);
    ASSERT_TRUE(dialog.ready());

    const desktop::Rect inner = dialog.display().geometry(dialog.window());
    EXPECT_NEAR(inner.width, c.dialog->width * c.scale, 1.0);
    EXPECT_NEAR(inner.height, c.dialog->height * c.scale, 1.0);

    // The picture drawn for this size stands, unstretched, where the design
    // puts the control, give or take the pixel that rounding may move it.
    const std::filesystem::path file = std::filesystem::path(PELANDRA_SOURCE_DIR) / "assets/pictures" /
                                       (std::string(c.dialog->picture) + c.size_mark + ".bmp");
    int width = 0, height = 0;
    const std::vector<std::uint32_t> expected = desktop::read_bitmap24(file, width, height);
    ASSERT_FALSE(expected.empty()) << file;
    int fewest = width * height;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const std::vector<std::uint32_t> shown =
                dialog.display().pixels(dialog.window(), {scaled(c.dialog->picture_left, c.scale) + dx,
                                                          scaled(c.dialog->picture_top, c.scale) + dy, width, height});
            if (shown.size() != expected.size()) continue;
            int differ = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != expected[i] ? 1 : 0;
            fewest = std::min(fewest, differ);
        }
    }
    EXPECT_EQ(fewest, 0) << "the window does not show " << file.filename() << " at its place";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DialogScaleSize, kCases, case_name);

// The text that tesseract reads in one area of the window, its blanks
// folded to single ones. The area is made four designed pixels to the pixel,
// black on white, with a margin, the way the reader reads best.
std::string read_text(const desktop::Display& display, const std::string& window, const desktop::Rect& area,
                      double scale, bool several_lines, const std::filesystem::path& folder) {
    const std::vector<std::uint32_t> pixels = display.pixels(window, area);
    const std::filesystem::path shot = folder / "caption.ppm";
    const std::filesystem::path prepared = folder / "caption.png";
    {
        std::ofstream out(shot, std::ios::binary);
        out << "P6\n" << area.width << ' ' << area.height << "\n255\n";
        for (std::uint32_t p : pixels) {
            const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
    }
    const std::string enlarge = std::to_string(std::lround(400 / scale)) + "%";
    desktop::CommandResult made =
        desktop::run({"convert", shot.string(), "-colorspace", "Gray", "-resize", enlarge, "-threshold", "60%",
                      "-bordercolor", "white", "-border", "20", prepared.string()});
    if (made.exit_code != 0) return "(convert failed: " + made.output + ")";
    desktop::CommandResult read =
        desktop::run({"tesseract", prepared.string(), "-", "--psm", several_lines ? "6" : "7"});
    if (read.exit_code != 0) return "(tesseract failed: " + read.output + ")";
    std::string folded;
    for (char ch : read.output) {
        const bool blank = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\f' || ch == '\r';
        if (blank && (folded.empty() || folded.back() == ' ')) continue;
        folded += blank ? ' ' : ch;
    }
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

class DialogScaleCaptions : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DialogScaleCaptions, EveryCaptionReadsWhole) {
    const ScaleCase& c = GetParam();
    desktop::TempFolder work;
    ScaledDialog dialog(c);
    ASSERT_TRUE(dialog.ready());
    for (const Caption& caption : c.dialog->captions) {
        if (c.scale < caption.read_from_scale) continue;
        desktop::Rect area{scaled(caption.left, c.scale), scaled(caption.top, c.scale), scaled(caption.width, c.scale),
                           scaled(caption.height, c.scale)};
        if (caption.button) {
            // Inside the bevel's two rings of a designed pixel each, and the
            // pixel the focus mark may take.
            const int inset = 2 * std::max(1, scaled(1, c.scale)) + 1;
            area = {area.x + inset, area.y + inset, area.width - 2 * inset, area.height - 2 * inset};
        }
        EXPECT_EQ(read_text(dialog.display(), dialog.window(), area, c.scale, caption.height > 25, work.path()),
                  caption.text)
            << caption.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DialogScaleCaptions, kCases, case_name);

}  // namespace
