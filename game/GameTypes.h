#pragma once
// Registers every type the game's scenes may name: the engine's, the SDK stand-ins' and the
// game's own. Safe to call more than once; only the first call registers.

void RegisterGameTypes();
