// GoogleTest comes before Xlib, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include "hack_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace hack_test {
namespace fs = std::filesystem;

namespace {

::Display* as_display(void* display) { return static_cast<::Display*>(display); }

// Makes an X pixel value from a colour written as 0xRRGGBB, by allocating it in the screen's
// default colour map, so it suits only windows that use that map.
unsigned long pixel_for(::Display* display, std::uint32_t rgb) {
    XColor colour{};
    // XColor holds 16 bits a channel; times 257 repeats the byte in both halves, so 0x20 becomes
    // 0x2020 and 0xFF becomes 0xFFFF, full intensity.
    colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
    return colour.pixel;
}

// Maps the window and waits until it is painted with its colour, before
// anyone draws into it.
Window map_and_wait(::Display* display, Window window) {
    // Exposures are selected before the window is mapped; the other way round, the event could be
    // sent before anyone asked for it and the loop would wait forever.
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XWindowEvent(display, window, ExposureMask, &event);
        // The count says how many Expose events of the same batch still follow; 0 marks the last
        // one.
        if (event.xexpose.count == 0) break;
    }
    // Later exposures are no longer wanted and would only pile up in the queue. The XSync has the
    // server finish with these requests before the window's number is handed to another program.
    XSelectInput(display, window, 0);
    XSync(display, False);
    return window;
}

}  // namespace

void sleep_ms(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// The form in which the tests pass a window to the saver, on its command line or in
// XSCREENSAVER_WINDOW; 255 becomes "0xff".
std::string hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// Asks the server each time, so a resize made by any client is seen. On failure width and height
// keep the values they had.
bool XSide::size(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(as_display(connection()), window, &attributes) == 0) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

unsigned long XSide::create_window(int width, int height, std::uint32_t rgb) {
    ::Display* display = as_display(connection());
    if (display == nullptr) return 0;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixel_for(display, rgb);
    // Asks the server to keep the window's contents even where it is covered, so that they can be
    // read back.
    attributes.backing_store = Always;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixel | CWBackingStore, &attributes);
    return map_and_wait(display, window);
}

unsigned long XSide::create_deep_window(int width, int height, std::uint32_t rgb) {
    ::Display* display = as_display(connection());
    if (display == nullptr) return 0;
    XVisualInfo deep{};
    if (XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &deep) == 0) return 0;
    XSetWindowAttributes attributes{};
    // A window whose visual differs from its parent's cannot inherit the parent's colour map, so
    // it needs one made for this visual.
    attributes.colormap = XCreateColormap(display, DefaultRootWindow(display), deep.visual, AllocNone);
    // No colour is allocated here: the rgb value goes straight into the low 24 bits and the top
    // byte is filled, so 0x203040 becomes 0xFF203040.
    attributes.background_pixel = 0xFF000000ul | rgb;
    // Needed although the border is 0 wide: by default the border is copied from the parent, which
    // the server refuses with BadMatch when the depths differ.
    attributes.border_pixel = 0;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 32, InputOutput, deep.visual,
                                  CWColormap | CWBackPixel | CWBorderPixel, &attributes);
    return map_and_wait(display, window);
}

void XSide::resize(unsigned long window, int width, int height) {
    XResizeWindow(as_display(connection()), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Returns only once the server has handled the resize, so two calls in a row are two separate
    // size changes, in that order.
    XSync(as_display(connection()), False);
}

// XClearWindow sends no Expose event, so a program drawing in the window is not told that its
// picture was wiped.
void XSide::clear(unsigned long window) {
    XClearWindow(as_display(connection()), window);
    XSync(as_display(connection()), False);
}

// Works in two steps through the X-Resource extension: first it finds the client that belongs to
// the process, then it reads that client's resource counts. A failed query also gives nullopt.
std::optional<int> XSide::windows_created_by(pid_t pid) {
    ::Display* display = as_display(connection());
    // Client 0 stands for all clients; the mask limits the answer to their process ids.
    XResClientIdSpec all{0, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(display, 1, &all, &count, &ids) != Success) return std::nullopt;
    std::optional<XID> client;
    for (long i = 0; i < count; ++i) {
        // The value names its client first, then what it says of it.
        const auto& [named_client, length, value] = ids[i];
        // Should the process hold several connections, the last one listed is the one counted.
        if (XResGetClientPid(&ids[i]) == pid) client = named_client.client;
    }
    XResClientIdsDestroy(count, ids);
    if (!client) return std::nullopt;
    int types = 0;
    XResType* resources = nullptr;
    if (XResQueryClientResources(display, *client, &types, &resources) == 0) return std::nullopt;
    const Atom window_type = XInternAtom(display, "WINDOW", False);
    // Stays 0 when the client has no entry of type WINDOW, so a connected client without windows
    // gives 0, not nullopt.
    int windows = 0;
    for (int i = 0; i < types; ++i) {
        if (resources[i].resource_type == window_type) windows = static_cast<int>(resources[i].count);
    }
    XFree(resources);
    return windows;
}

namespace {

// The first window named `name` among the children of `parent`, looking
// `deeper` levels further down below each child that is not it.
unsigned long search_tree(::Display* display, Window parent, const std::string& name, int deeper) {
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root_return, &parent_return, &children, &count) == 0) return 0;
    unsigned long found = 0;
    // XQueryTree lists children from the bottom of the stack up, so among windows of the same name
    // the lowest one's branch wins. The loop ends at the first match, and the list is freed below
    // either way.
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* window_name = nullptr;
        if (XFetchName(display, children[i], &window_name) != 0 && window_name != nullptr) {
            if (name == window_name) found = children[i];
            XFree(window_name);
        }
        if (found == 0 && deeper > 0) found = search_tree(display, children[i], name, deeper - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

unsigned long XSide::top_level_named(const std::string& name) {
    ::Display* display = as_display(connection());
    return display != nullptr ? search_tree(display, DefaultRootWindow(display), name, 0) : 0;
}

// Goes through the root's children and up to three levels below them, since a window manager puts
// a program's window inside its frame; top_level_named would miss it there.
unsigned long XSide::window_named(const std::string& name) {
    ::Display* display = as_display(connection());
    return display != nullptr ? search_tree(display, DefaultRootWindow(display), name, 3) : 0;
}

unsigned long XSide::top_level_covering(int width, int height) {
    ::Display* display = as_display(connection());
    Window root_return = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        // IsViewable leaves out windows that exist but are not mapped.
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            attributes.width >= width && attributes.height >= height) {
            found = children[i];
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Counts by the creator's process id, so a process that merely attached to a segment is not
// counted for it. The result is 0 when the table cannot be read.
int shared_memory_segments_of(pid_t pid) {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);  // the heading
    int segments = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long long key = 0, id = 0, permissions = 0, size = 0, creator = 0;
        if (fields >> key >> id >> permissions >> size >> creator && creator == pid) ++segments;
    }
    return segments;
}

pid_t parent_of(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return 0;
    // The program's name stands in brackets and may itself hold spaces or brackets, so the fields
    // are counted from the last one: "42 (a) b) S 7" leaves " S 7", state S and parent 7.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

bool process_alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const std::size_t close = text.rfind(')');
    // The state letter comes after the bracket and one space, hence close + 2. A zombie keeps its
    // stat file until its parent collects it, so the file's presence alone does not prove the
    // process is running.
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
}

std::string scale_for(int width, int height) {
    // Both sides must reach half of 640 x 480: 565 x 317 doubles to 1130 x 634 and gives "0.5",
    // while 100 x 75 doubles to 200 x 150 and gives "0.25".
    if (width < 640 || height < 480) return 2 * width >= 640 && 2 * height >= 480 ? "0.5" : "0.25";
    // From here only the height decides, tested from the tallest down: 2160 gives "2", 1620 gives
    // "1.5" and 1080 gives "1".
    if (height >= 3240) return "3";
    if (height >= 2160) return "2";
    return height >= 1620 ? "1.5" : "1";
}

// The name must have an extension, as the scale goes in before its last dot; without a dot the
// second substr throws.
std::string drawn_for(const std::string& name, const std::string& scale) {
    if (scale == "1") return name;
    return name.substr(0, name.rfind('.')) + "@" + scale + "x" + name.substr(name.rfind('.'));
}

namespace {
// The build's own pictures, not the copies in a SaverFolder, so a test may remove a copy and still
// have its reference.
fs::path asset_folder() { return desktop::build_program_folder() / "orvanesoftware/pelandra"; }
}  // namespace

// Scale 1 is read at once because loaded() looks at the first entry, which must therefore exist.
Background::Background() {
    Tile drawn;
    drawn.pixels = desktop::read_bitmap24(asset_folder() / "background.bmp", drawn.width, drawn.height);
    m_scaled.emplace_back("1", std::move(drawn));
}

// Reads each scale's picture once and keeps it, even if it came out empty. The reference holds
// only until another scale is added, which may move the entries.
const Background::Tile& Background::tile(const std::string& scale) const {
    for (const auto& [name, tile] : m_scaled)
        if (name == scale) return tile;
    Tile made;
    made.pixels = desktop::read_bitmap24(asset_folder() / drawn_for("background.bmp", scale), made.width, made.height);
    m_scaled.emplace_back(scale, std::move(made));
    return m_scaled.back().second;
}

std::uint32_t Background::at(int x, int y, const std::string& scale) const {
    const Tile& drawn = tile(scale);
    // Checked before the remainders below, which need a tile size that is not 0.
    if (drawn.pixels.empty()) return 0xFFFFFFFFu;  // no pixel is that
    // The remainders repeat the tile across the window, so x and y must not be negative; with a
    // tile 100 wide, x = 250 reads column 50.
    return drawn.pixels[static_cast<std::size_t>(y % drawn.height) * drawn.width + x % drawn.width];
}

double Background::share_matching(const std::vector<std::uint32_t>& pixels, int x, int y, int width, int height,
                                  const std::string& scale) const {
    // A grab of the wrong size counts as no match, so a caller polling with eventually simply
    // looks again; an empty one would otherwise divide by zero.
    if (!loaded() || pixels.size() != static_cast<std::size_t>(width) * height || pixels.empty()) return 0.0;
    std::size_t matching = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (pixels[static_cast<std::size_t>(row) * width + col] == at(x + col, y + row, scale)) ++matching;
    return static_cast<double>(matching) / static_cast<double>(pixels.size());
}

FixedPicture::FixedPicture(const std::string& name, const std::string& scale) {
    m_pixels = desktop::read_bitmap24(asset_folder() / drawn_for(name, scale), m_width, m_height);
}

bool FixedPicture::shown_at(XSide& x_side, unsigned long window, int x, int y) const {
    // Without this a picture that could not be read would count as shown, there being no pixel to
    // differ.
    if (m_pixels.empty()) return false;
    const std::vector<std::uint32_t> shown = x_side.read_pixels(window, x, y, m_width, m_height);
    if (shown.size() != m_pixels.size()) return false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The comparison is exact: one differing pixel outside the transparent places is enough
        // for false.
        if (m_pixels[i] != 0x00FF00u && shown[i] != m_pixels[i]) return false;
    }
    return true;
}

SaverFolder::SaverFolder(const std::string& settings) {
    const fs::path bin = desktop::build_program_folder();
    fs::copy_file(bin / "pelandra", m_folder.path() / "pelandra");
    fs::copy(bin / "orvanesoftware", m_folder.path() / "orvanesoftware", fs::copy_options::recursive);
    desktop::write_file(m_folder.path() / "pelandra.ini", settings);
    // Readable by everyone, the program runnable by everyone.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder.path())) {
        // Replaces the modes outright, so neither the umask nor the modes in the build folder
        // matter: folders get 755, files 644.
        fs::permissions(entry.path(),
                        entry.is_directory() ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec
                                             : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                   fs::perms::others_read,
                        fs::perm_options::replace);
    }
    // Has to follow the loop, which has just taken the execute permission from the program.
    fs::permissions(m_folder.path() / "pelandra",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace);
    // The iterator yields what is in the folder but not the folder itself, which another user must
    // be able to enter to reach the rest.
    fs::permissions(m_folder.path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace);
}

}  // namespace hack_test
