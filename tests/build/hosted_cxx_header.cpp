// A hosted C++ header: the 16-bit build must not find it.
#include <string>
