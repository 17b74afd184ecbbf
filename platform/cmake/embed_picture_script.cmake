# Run by pelandra_embed_picture: SOURCE, OUTPUT and SYMBOL are given. The
# source includes the picture's generated header, so the definition is checked
# against the one declaration that code uses.
file(READ "${SOURCE}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " array "${array}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${SOURCE}; do not edit.\n"
"#include \"embedded/${SYMBOL}.h\"\n\n"
"namespace {\nconst unsigned char kBytes[] = {\n    ${array}0x00};\n}\n\n"
"const EmbeddedPicture ${SYMBOL} = {kBytes, ${size}};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
