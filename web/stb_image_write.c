// The desktop build links Debian's prebuilt stb; the browser build compiles the writer here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
