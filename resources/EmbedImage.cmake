# Turns one PNG file into a C++ source that holds its bytes as a string literal (faster to compile
# than a brace list), with its byte count. Run as: cmake -DINPUT=<png> -DOUTPUT=<cpp> -DSYMBOL=<name>
#   -P EmbedImage.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
if(bytes EQUAL 0)
  message(FATAL_ERROR "empty image ${INPUT}")
endif()
# 32 bytes per source line, each as \xNN.
string(REPEAT "[0-9a-f]" 64 line)
string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" hex "${hex}")
string(REGEX REPLACE "\n$" "" hex "${hex}")
string(REPLACE "\n" "\"\n    \"" hex "${hex}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.part"
     "// Generated from resources/images/${name}; do not edit.\n"
     "namespace KVSEmbeddedImageData {\n"
     "extern const unsigned char ${SYMBOL}[] =\n    \"${hex}\";\n"
     "extern const unsigned ${SYMBOL}Size = ${bytes};\n"
     "}\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
