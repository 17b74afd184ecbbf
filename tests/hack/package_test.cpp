// The Debian package, made by CPack from this build's programs as make deb
// makes it from its own build:
// what it holds and declares, what lintian says of it, and the package
// installed and purged with dpkg on a root folder of the test's own (with a
// copy of the machine's package database, so its dependencies are checked
// against what this machine has), where the settings tool reads its config
// file and the daemon runs the installed display mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "daemon_support.h"

namespace hack_test {
namespace {

namespace fs = std::filesystem;

const std::string kPackageFile = "pelandra_" PELANDRA_DEB_VERSION "_amd64.deb";

// The files the package lays down, without the leading "/".
std::set<std::string> expected_files() {
    std::set<std::string> files = {"usr/bin/pelandrasend",
                                   "usr/libexec/xscreensaver/pelandra",
                                   "usr/share/pelandra/pelandra.ini",
                                   "usr/share/xscreensaver/config/pelandra.xml",
                                   "usr/share/man/man6/pelandra.6.gz",
                                   "usr/share/man/man1/pelandrasend.1.gz",
                                   "usr/share/doc/pelandra/copyright",
                                   "usr/share/doc/pelandra/changelog.Debian.gz"};
    for (const char* picture : {"background", "heartballon", "ribbon", "caption", "logo", "title"}) {
        files.insert(std::string("usr/share/pelandra/") + picture + ".bmp");
        for (const char* scale : {"0.25", "0.5", "1.5", "2", "3"})
            files.insert(std::string("usr/share/pelandra/") + picture + "@" + scale + "x.bmp");
    }
    return files;
}

// One entry of dpkg-deb --contents: its mode text, owner and path.
struct Entry {
    std::string mode;
    std::string owner;
};

std::map<std::string, Entry> contents(const fs::path& package) {
    const desktop::CommandResult listed = desktop::run({"dpkg-deb", "--contents", package.string()});
    EXPECT_EQ(listed.exit_code, 0);
    std::map<std::string, Entry> entries;
    std::istringstream lines(listed.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, date, time, path;
        words >> mode >> owner >> size >> date >> time >> path;
        if (path.rfind("./", 0) == 0) path = path.substr(2);
        if (!path.empty() && path.back() == '/') path.pop_back();
        if (!path.empty()) entries[path] = {mode, owner};
    }
    return entries;
}

std::string field(const fs::path& package, const std::string& name) {
    std::string value = desktop::run({"dpkg-deb", "--field", package.string(), name}).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

// Every path under `root`, without those of the package database.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = fs::relative(it->path(), root).string();
        if (path == "var" || path.rfind("var/", 0) == 0) continue;
        paths.insert(path);
    }
    return paths;
}

// The package, made by the test hack_package_build before these run.
class PackageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::is_regular_file(package())) << package(); }

    static fs::path package() { return fs::path(PELANDRA_PACKAGE_DIR) / kPackageFile; }
};

TEST_F(PackageTest, HoldsTheDisplayModesLayoutUnderUsrAndTheMailer) {
    const std::map<std::string, Entry> entries = contents(package());
    std::set<std::string> files;
    for (const auto& [path, entry] : entries) {
        EXPECT_EQ(entry.owner, "root/root") << path;
        if (entry.mode.front() == 'd') {
            EXPECT_EQ(entry.mode, "drwxr-xr-x") << path;
            continue;
        }
        files.insert(path);
        const bool program = path == "usr/bin/pelandrasend" || path == "usr/libexec/xscreensaver/pelandra";
        EXPECT_EQ(entry.mode, program ? "-rwxr-xr-x" : "-rw-r--r--") << path;
    }
    EXPECT_EQ(files, expected_files());
}

TEST_F(PackageTest, ItsProgramsAreStrippedAndItsDocumentsCompressedAsDebianWants) {
    desktop::TempFolder unpacked;
    ASSERT_EQ(desktop::run({"dpkg-deb", "--extract", package().string(), unpacked.path().string()}).exit_code, 0);
    for (const char* program : {"usr/bin/pelandrasend", "usr/libexec/xscreensaver/pelandra"}) {
        const std::string sections = desktop::run({"readelf", "--section-headers", unpacked.file(program)}).output;
        EXPECT_NE(sections.find(".text"), std::string::npos) << program;
        for (const char* left_out : {".symtab", ".debug", ".comment"})
            EXPECT_EQ(sections.find(left_out), std::string::npos) << program << " has " << left_out;
    }
    // gzip -9n: the header names no file and carries no time (RFC 1952).
    for (const char* document : {"usr/share/man/man6/pelandra.6.gz", "usr/share/man/man1/pelandrasend.1.gz",
                                 "usr/share/doc/pelandra/changelog.Debian.gz"}) {
        const std::string bytes = desktop::read_file(unpacked.path() / document);
        ASSERT_GE(bytes.size(), 10u) << document;
        EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << document;
        EXPECT_EQ(bytes[3] & 0x08, 0) << document << " names its file";
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << document << " has a time";
        EXPECT_EQ(bytes[8], '\x02') << document << " is not compressed at level 9";
        EXPECT_EQ(desktop::run({"gzip", "--test", unpacked.file(document)}).exit_code, 0) << document;
    }
    const std::string manual = desktop::run({"zcat", unpacked.file("usr/share/man/man1/pelandrasend.1.gz")}).output;
    EXPECT_EQ(manual.rfind(".TH pelandrasend 1", 0), 0u) << manual;
    const std::string changelog =
        desktop::run({"zcat", unpacked.file("usr/share/doc/pelandra/changelog.Debian.gz")}).output;
    EXPECT_EQ(changelog.rfind("pelandra (" PELANDRA_DEB_VERSION ") ", 0), 0u) << changelog;
    const std::string copyright = desktop::read_file(unpacked.path() / "usr/share/doc/pelandra/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: "), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("\nLicense: "), std::string::npos) << copyright;
}

TEST_F(PackageTest, DeclaresItsDependenciesSectionAndHome) {
    EXPECT_EQ(field(package(), "Package"), "pelandra");
    EXPECT_EQ(field(package(), "Version"), PELANDRA_DEB_VERSION);
    EXPECT_EQ(field(package(), "Architecture"), "amd64");
    EXPECT_EQ(field(package(), "Section"), "x11");
    EXPECT_EQ(field(package(), "Recommends"), "xscreensaver");
    EXPECT_EQ(field(package(), "Homepage"), PELANDRA_PACKAGE_HOMEPAGE);
    EXPECT_TRUE(std::regex_match(field(package(), "Maintainer"), std::regex("[^<>]+ <[^<>@ ]+@[^<>@ ]+>")))
        << field(package(), "Maintainer");
    // What dpkg-shlibdeps found the programs linked to, with versions.
    const std::string depends = field(package(), "Depends");
    for (const char* library : {"libc6 (>= ", "libfltk1.3 (>= ", "libx11-6", "libxext6", "libstdc++6 (>= "})
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    // A summary line, then a longer description, each of its lines indented.
    const std::string description = field(package(), "Description");
    const std::size_t first_end = description.find('\n');
    ASSERT_NE(first_end, std::string::npos) << description;
    EXPECT_LE(first_end, 80u);
    std::istringstream rest(description.substr(first_end + 1));
    int lines = 0;
    for (std::string line; std::getline(rest, line); ++lines) EXPECT_EQ(line.rfind(' ', 0), 0u) << line;
    EXPECT_GE(lines, 2);
}

TEST_F(PackageTest, LintianFindsNoError) {
    const desktop::Outcome checked =
        run_to_end({"lintian", "--fail-on", "error", package().string()}, desktop::current_environment(), 170.0);
    EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;
    EXPECT_TRUE(checked.out.find("E: ") == std::string::npos) << checked.out;
}

// Installed on the test's own root: the settings tool reads the installed
// config file, the daemon runs the installed display mode, and removing the
// package leaves the root as it was.
class InstalledPackageTest : public PackageTest {
protected:
    InstalledPackageTest()
        : m_display(1920, 1080, desktop::WindowManager::none, m_work.path()), m_x(m_display.name()) {}

    void SetUp() override {
        PackageTest::SetUp();
        if (!running_as_root()) GTEST_SKIP() << "dpkg installs as the administrator only";
        ASSERT_TRUE(m_x.connected());
        ASSERT_TRUE(m_background.loaded());
        // The package database: the machine's list of installed packages,
        // so that dpkg checks the dependencies against this machine's.
        fs::create_directories(admin() / "info");
        fs::create_directories(admin() / "updates");
        fs::create_directories(admin() / "triggers");
        fs::copy_file("/var/lib/dpkg/status", admin() / "status");
        desktop::write_file(admin() / "available", "");
    }

    fs::path root() const { return m_work.path() / "root"; }
    fs::path admin() const { return root() / "var/lib/dpkg"; }

    desktop::Outcome dpkg(const std::vector<std::string>& words) const {
        std::vector<std::string> argv{"dpkg", "--root=" + root().string()};
        argv.insert(argv.end(), words.begin(), words.end());
        return run_to_end(argv, desktop::current_environment(), 120.0);
    }

    desktop::TempFolder m_work;
    desktop::Display m_display;
    XSide m_x;
    Background m_background;
};

TEST_F(InstalledPackageTest, TheSettingsToolAndTheDaemonRunTheInstalledModeAndRemovingLeavesNothing) {
    const std::set<std::string> before = tree(root());
    const desktop::Outcome installed = dpkg({"--install", package().string()});
    ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
    for (const std::string& file : expected_files()) EXPECT_TRUE(fs::is_regular_file(root() / file)) << file;
    const std::string listed = dpkg({"--listfiles", "pelandra"}).out;
    for (const std::string& file : expected_files()) EXPECT_NE(listed.find("/" + file + "\n"), std::string::npos);

    const fs::path program = root() / "usr/libexec/xscreensaver/pelandra";
    {
        Daemon daemon(m_display, m_work.path(), program.string() + " --root");
        ASSERT_TRUE(daemon.ready()) << daemon.log();

        // The settings tool reads the installed config file without a
        // complaint, and its preview runs the installed mode.
        const fs::path log_file = m_work.path() / "settings.log";
        auto settings =
            start_settings_tool(daemon, m_work.path(), root() / "usr/share/xscreensaver/config/pelandra.xml", log_file);
        const std::regex started("forked ([0-9]+) \\(pelandra\\)");
        pid_t preview = 0;
        ASSERT_TRUE(eventually(
            [&] {
                std::smatch found;
                const std::string text = desktop::read_file(log_file);
                if (!std::regex_search(text, found, started)) return false;
                preview = static_cast<pid_t>(std::stol(found[1].str()));
                return true;
            },
            30.0))
            << desktop::read_file(log_file);
        // Still running after the two seconds in which the tool counts a
        // preview as failed.
        sleep_ms(3000);
        EXPECT_TRUE(process_alive(preview));
        const std::string text = desktop::read_file(log_file);
        EXPECT_NE(text.find("reading /usr/share/xscreensaver/config/pelandra.xml"), std::string::npos) << text;
        for (const char* complaint : {"WARNING", "error", "(pelandra) died", "pelandra:"})
            EXPECT_EQ(text.find(complaint), std::string::npos) << text;
        settings.reset();
        EXPECT_TRUE(eventually([&] { return !process_alive(preview); }, 10.0));

        // The daemon runs the installed mode, which shows the scene in the
        // daemon's window, drawn from the installed pictures.
        const StartedHack hack = daemon.activate(program.string());
        ASSERT_NE(hack.pid, 0) << daemon.log();
        EXPECT_TRUE(eventually(
            [&] {
                return m_background.share_matching(m_x.read_pixels(hack.window, 0, 0, 800, 600), 0, 0, 800, 600, "1") >
                       0.5;
            },
            15.0))
            << daemon.log();
        daemon.command({"-deactivate"});
        EXPECT_TRUE(eventually([&] { return !process_alive(hack.pid); }, 15.0)) << daemon.log();
        EXPECT_EQ(daemon.log().find("pelandra:"), std::string::npos) << daemon.log();
    }

    // Removing it takes every file away (it has no configuration files to
    // keep); purging then makes dpkg forget it.
    const desktop::Outcome removed = dpkg({"--remove", "pelandra"});
    ASSERT_EQ(removed.exit_code, 0) << removed.out << removed.err;
    EXPECT_EQ(tree(root()), before);
    const desktop::Outcome purged = dpkg({"--purge", "pelandra"});
    ASSERT_EQ(purged.exit_code, 0) << purged.out << purged.err;
    EXPECT_EQ(dpkg({"--status", "pelandra"}).exit_code, 1) << "dpkg still knows the package";
}

}  // namespace
}  // namespace hack_test
