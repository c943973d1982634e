// The first-run settings, in versioned blocks: each block runs once per installation.
#pragma once

void runFirstRunBlocks();
