// What the core may include in its 16-bit build.
#include <stddef.h>
#include <stdint.h>

uint16_t word;
size_t count;
