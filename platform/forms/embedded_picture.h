// A picture file compiled into the program (GIF, BMP or PNG), as the build
// step pelandra_embed_picture() lays it down: the file's bytes, unchanged.
#pragma once

#include <cstddef>

struct EmbeddedPicture {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The versions of a window's picture drawn at 1.5 and 2 times its size, for
// windows that grow with the display; a version that was not drawn is empty.
struct LargerPictures {
    EmbeddedPicture at_1_5;
    EmbeddedPicture at_2;
};
