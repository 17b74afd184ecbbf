// cTile: loading the tile picture and repeating it over an area.
#include <gtest/gtest.h>

#include "sprites/cTile.h"
#include "support/traced_run.h"
#include "tests/sprites/recording_window.h"
#include "tests/sprites/sprite_test_support.h"

namespace {

// A render object as the tile sees it: a size in window units and a context.
class TestRender : public RenderObject {
public:
    explicit TestRender(HDC hdc) : m_hdc(hdc) {}
    float ScaleWidth() const override { return 0; }
    float ScaleHeight() const override { return 0; }
    HDC hDC() override { return m_hdc; }

private:
    HDC m_hdc;
};

struct TileCase {
    const char* name;
    int area_width, area_height;
    int tile_width, tile_height;
    std::vector<int> columns, rows;
};

// The copies, recorded on a window large enough to hold even those that lie
// wholly outside the area, go row by row from the top, each from the left.
TEST(cTile, CopiesCoverTheAreaOneWholePictureEach) {
    const TileCase cases[] = {
        {"1024 x 768 by 200 x 150: 36 copies",
         1024,
         768,
         200,
         150,
         {0, 200, 400, 600, 800, 1000},
         {0, 150, 300, 450, 600, 750}},
        {"800 x 600 by 200 x 150: 25 copies", 800, 600, 200, 150, {0, 200, 400, 600, 800}, {0, 150, 300, 450, 600}},
        {"0 x 0: one copy", 0, 0, 200, 150, {0}, {0}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture(c.tile_width, c.tile_height,
                            Pixels(static_cast<std::size_t>(c.tile_width * c.tile_height), 0xFF));
        cTile tile;
        tile.Picture(&picture);
        RecordingWindow window(1400, 1000);
        HDC dc = GetDC(window.window());
        tile.TileDC(dc, c.area_width, c.area_height);
        ReleaseDC(window.window(), dc);
        std::vector<CopyRecord> expected;
        for (int y : c.rows) {
            for (int x : c.columns) {
                expected.push_back({x, y, c.tile_width, c.tile_height});
            }
        }
        EXPECT_EQ(window.copies(), expected);
    }
}

TEST(cTile, TheLastColumnAndRowAreClippedOnTheSurface) {
    TestPicture picture(2, 1, {0x0000FF, 0x00FF00});
    cTile tile;
    tile.Picture(&picture);
    TestSurface area(5, 2);
    area.fill_all(0);
    tile.TileDC(area.dc(), 5, 2);
    EXPECT_EQ(area.pixels(), (Pixels{0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00, 0x0000FF, 0x0000FF, 0x00FF00, 0x0000FF,
                                     0x00FF00, 0x0000FF}));
}

TEST(cTile, NegativeAreaAndEmptyTileDrawNothing) {
    RecordingWindow window(100, 100);
    HDC dc = GetDC(window.window());
    TestPicture picture(10, 10, Pixels(100, 0xFF));
    cTile tile;
    tile.Picture(&picture);
    tile.TileDC(dc, -1, 50);
    tile.TileDC(dc, 50, -1);
    cTile never_loaded;  // a tile surface of width 0 draws nothing and returns
    never_loaded.TileDC(dc, 50, 50);
    EXPECT_TRUE(window.copies().empty());
    ReleaseDC(window.window(), dc);
}

TEST(cTile, FilenameLoadsOnceAndOnlyWhenInitialised) {
    TempFolder folder;
    const std::string path = WriteBitmapFile(folder, "background.bmp", 2, 1, {0x0000FF, 0x00FF00});
    TestSurface area(2, 1);
    TestRender render(area.dc());
    cTile tile;
    EXPECT_FALSE(tile.HasPicture());
    tile.Filename(path);  // not initialised: nothing is loaded, no name kept
    EXPECT_FALSE(tile.HasPicture());
    area.fill_all(0);
    tile.TileDC(area.dc(), 2, 1);
    EXPECT_EQ(area.pixels(), (Pixels{0, 0}));
    tile.Initialise(&render);
    tile.Filename(path);  // the same name again loads, as none was recorded
    EXPECT_TRUE(tile.HasPicture());
    tile.TileDC(area.dc(), 2, 1);
    EXPECT_EQ(area.pixels(), (Pixels{0x0000FF, 0x00FF00}));
    // Once recorded, the same name is not loaded again: the file may even go.
    std::filesystem::remove(path);
    tile.Filename(path);
    area.fill_all(0);
    tile.TileDC(area.dc(), 2, 1);
    EXPECT_EQ(area.pixels(), (Pixels{0x0000FF, 0x00FF00}));
}

TEST(cTile, AFailedLoadEmptiesTheTileSurface) {
    TempFolder folder;
    const std::string path = WriteBitmapFile(folder, "background.bmp", 1, 1, {0x0000FF});
    TestSurface area(1, 1);
    TestRender render(area.dc());
    cTile tile;
    tile.Initialise(&render);
    tile.Filename(path);
    tile.Filename(folder.file("missing.bmp"));
    EXPECT_FALSE(tile.HasPicture());
    area.fill_all(0x123456);
    tile.TileDC(area.dc(), 1, 1);  // copies from an empty surface: nothing
    EXPECT_EQ(area.pixels(), (Pixels{0x123456}));
    tile.Filename(path);  // the old name is still recorded: not loaded again
    tile.TileDC(area.dc(), 1, 1);
    EXPECT_EQ(area.pixels(), (Pixels{0x123456}));
}

TEST(cTile, RunTimeErrors) {
    {
        cTile tile;
        ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { tile.TileObject(); });
    }
    {
        TempFolder folder;
        TestSurface area(1, 1);
        TestRender render(area.dc());
        cTile tile;
        tile.Initialise(&render);
        tile.Filename("");  // the name it already has: nothing happens
        tile.TileDC(area.dc(), 1, 1);
        tile.Filename(WriteBitmapFile(folder, "b.bmp", 1, 1, {0}));
        tile.Filename("");  // emptied: no tile surface, no render object
        ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { tile.TileDC(area.dc(), 1, 1); });
        ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { tile.TileObject(); });
        // Given a render object again, the emptied tile has no surface to load into.
        tile.Initialise(&render);
        ExpectRuntimeError(rt::ErrorKind::ObjectNotSet, [&] { tile.Filename(folder.file("c.bmp")); });
    }
    {
        TestPicture picture(1000, 1, Pixels(1000, 0xFF));
        cTile tile;
        tile.Picture(&picture);
        TestSurface area(1, 1);
        ExpectRuntimeError(rt::ErrorKind::Overflow, [&] { tile.TileDC(area.dc(), INT32_MAX, 0); });
    }
}

}  // namespace

namespace {

TEST(cTile, TraceTextsGoToTheDeveloperTrace) {
    auto use_a_tile = [] {
        cTile tile;
        tile.Filename("/nowhere/background.bmp");
    };
    EXPECT_EQ(StandardErrorUnderTracer(use_a_tile),
              "m_cTileile:Initialise\nError: Object not initialised\nm_cTileile:Terminate\n");
    testing::internal::CaptureStderr();
    use_a_tile();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the trace reached a program run without a debugger";
}

}  // namespace
