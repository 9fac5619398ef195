// The one translation unit that compiles the PNG decoder the page test reads screenshots with.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
