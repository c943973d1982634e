// The desktop program: parses the command line and runs the game.
#include <cstdio>

int main() { return 0; }
