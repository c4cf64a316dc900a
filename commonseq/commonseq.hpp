// What commonseq's tests share with it.
#pragma once

// The longest lines that the table takes: its last row and column. A pair
// with a longer line takes the long lines' method.
const int limit = 1004;
