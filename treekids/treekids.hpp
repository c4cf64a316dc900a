// What treekids' tests share with it.
#pragma once

// The rows of the fixed tables: a case of fewer nodes, and a label below it,
// go the tables' way; larger ones take storage grown as they are read.
const int rows = 1010;
