// A picture file compiled into the program (GIF, BMP or PNG), as the build
// step pelandra_embed_picture() lays it down: the file's bytes, unchanged.
#pragma once

#include <cstddef>

struct EmbeddedPicture {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};
