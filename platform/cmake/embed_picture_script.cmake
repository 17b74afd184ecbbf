# Run by pelandra_embed_picture: SOURCE, OUTPUT and SYMBOL are given.
file(READ "${SOURCE}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " array "${array}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${SOURCE}; do not edit.\n"
"#include \"platform/forms/embedded_picture.h\"\n\n"
"namespace {\nconst unsigned char kBytes[] = {\n    ${array}0x00};\n}\n\n"
"extern const EmbeddedPicture ${SYMBOL};\n"
"const EmbeddedPicture ${SYMBOL} = {kBytes, ${size}};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
