// The one reader of standard input, as tokens (tokens.hpp) or lines
// (lines.hpp), from the chunk (chunk.hpp) that each reads on; numbers.hpp
// reads a token's digits, reader.hpp holds what the two readers share. A
// program includes this header.
#pragma once

#include "lines.hpp"
#include "tokens.hpp"
