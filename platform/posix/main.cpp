#include "app/entry.h"

int main(int argc, char** argv) { program_entry(argc, argv); }
