// Screenshots: what is written reads back as the same pixels; a failed write keeps old files.
#include "frontend/screenshot.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <stb_image.h>

namespace {

using sc::frontend::testing::Scratch;

// Six different colours are used, so swapped channels or rows written bottom first would change
// the bytes read back.
TEST(Screenshot, WritesAPngThatReadsBackTopRowFirst) {
    sc::frontend::Pixels img;
    img.width = 3;
    img.height = 2;
    img.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
    const Scratch dir("roundtrip");
    const auto file = dir / "shot.png";
    ASSERT_TRUE(sc::frontend::writePng(file, img));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds; n only reports the file's
    // own count.
    stbi_uc* back = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // 3 x 2 pixels of 4 bytes make 24. The vector copies them before the loader's buffer is freed.
    EXPECT_EQ(std::vector<unsigned char>(back, back + 24), img.rgba);
    stbi_image_free(back);
}

TEST(Screenshot, BadTargetsFailWithTheFileNamedAndLoseNothing) {
    const Scratch dir("bad");
    const auto existing = dir / "old.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // writePng gets the path.
    std::ofstream(existing) << "keep me";
    sc::frontend::Pixels empty;
    auto r = sc::frontend::writePng(existing, empty);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("old.png"), std::string::npos) << r.error();
    std::stringstream kept;
    kept << std::ifstream(existing).rdbuf();
    EXPECT_EQ(kept.str(), "keep me");

    // This image is valid, one pixel of four bytes, so the failure below can come only from the
    // path.
    sc::frontend::Pixels one;
    one.width = one.height = 1;
    one.rgba = {1, 2, 3, 255};
    // A folder that cannot be made (a file stands in its place).
    auto blocked = sc::frontend::writePng(existing / "x.png", one);
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.error().find("x.png"), std::string::npos) << blocked.error();
    std::stringstream still;
    still << std::ifstream(existing).rdbuf();
    EXPECT_EQ(still.str(), "keep me");
}

}  // namespace
