// Runs a built program as a user would: standard input in; standard output,
// standard error and exit status out. Plus the checks that every program's
// tests share.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "read.hpp"

// The size of the chunks that the programs read, and the most bytes of a
// token that a diagnostic quotes, as the library has them.
const size_t chunksize = chunk::most, quotewidth = sizeof token::p;

struct Result {
  std::string out; // everything written to standard output
  std::string err; // everything written to standard error
  int status;      // exit status, 128 + signal number if killed, -1 on timeout
};

// Feeds `in` to `prog` with `args`, waiting at most `seconds`. With `outfile`,
// standard output goes to that file (e.g. "/dev/full") instead of `out`.
Result run(const std::string &prog, const std::string &in,
           const std::vector<std::string> &args = {},
           const char *outfile = nullptr, int seconds = 120);

// Feeds `in` from a regular file, so that the program reads it in chunks
// of exactly chunksize bytes: byte chunksize is the first of the second.
Result run_file(const std::string &prog, const std::string &in);

// Feeds `in` (less than 64 KiB) through a pipe that stays open and never
// makes the program wait: once `in` is read, its next read fails with
// EAGAIN. With `outfile`, standard output goes to that file.
Result run_open(const std::string &prog, const std::string &in,
                const char *outfile = nullptr);

// Why a test cannot limit the memory that the program may map, or nullptr
// when it can: AddressSanitizer maps more than any limit, and under an
// emulator (EMULATOR, which every test defines) the limit counts the
// emulator's memory too.
#ifdef EMULATOR
inline const char *no_memory_limit() {
#if defined(__SANITIZE_ADDRESS__)
  return "AddressSanitizer needs more address space than any limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return "AddressSanitizer needs more address space than any limit";
#endif
#endif
  return *EMULATOR ? "under " EMULATOR " the limit counts the emulator's memory"
                   : nullptr;
}
#endif

// Lines of `s` in one string each, without their line feeds.
std::vector<std::string> lines(const std::string &s);

// The whole content of the file at `path`.
std::string slurp(const std::string &path);

// One run: its input, and the output, diagnostic and status it must give.
struct Case {
  std::string in;
  std::string out;
  std::string err; // empty for a normal run
  int status;
};

// Runs every case and compares all three results. A case that ends with
// status 1 runs again with standard error joined to standard output, where
// the answers must come first and the diagnostic after them. Where the
// program has vector levels, it runs every case at each of them too.
void check(const std::string &prog, const std::vector<Case> &cases);

// The same, with each input fed from a regular file.
void check_file(const std::string &prog, const std::vector<Case> &cases);

// `s`, `n` times over.
std::string repeat(const std::string &s, size_t n);

// `n` bytes of `fill`, then `tail`: puts `tail` at byte `n` of the input,
// for instance at a chunk boundary.
std::string at(size_t n, const std::string &tail, char fill = '\n');

// --help, --version and stray arguments of the program called `name`.
void check_arguments(const std::string &prog, const std::string &name);

// A full disk for standard output (fed `in`), a directory for standard
// input, a full disk while the program waits for more input after `in`
// (which must bring answers and leave the program reading on), and a read
// that fails while standard output is a full disk but no answer is due: each
// one line on standard error naming its own reason, and status 1.
void check_io_errors(const std::string &prog, const std::string &name,
                     const std::string &in);

// Standard output a pipe whose reader takes one byte and closes it, as
// `NAME < in | head -c1` does: the program, fed `in` (which must bring far
// more answers than a pipe holds), is ended by SIGPIPE, status 141 (on
// Windows, which has none, it exits with 141), and writes nothing on
// standard error.
void check_closed_pipe(const std::string &prog, const std::string &in);

// Random bytes and mutated input: fuzz(valid, alphabet, seed 7, 60 runs),
// then each input of `more`. Every run must end by itself (see
// expect_clean_end), and pass `also`, where given, which checks what the
// program answered to that input.
void check_robust(const std::string &prog, const std::string &valid,
                  const std::string &alphabet,
                  const std::vector<std::string> &more = {},
                  void (*also)(const std::string &in,
                               const Result &r) = nullptr);

// One turn of a conversation: what is sent, and the answer it must bring.
struct Step {
  std::string in;
  std::string out;
};

// Drives the program over a pipe that stays open, as a coprocess does: sends
// each step's input, then waits a few seconds at most for its answer before
// sending the next; a step with no answer waits half a second, in which no
// byte may come. At the end, closes the input; the program must exit 0
// without writing more.
void check_conversation(const std::string &prog,
                        const std::vector<Step> &steps);

// `runs` inputs for robustness tests, drawn from `seed`: in turn `valid` with
// a few bytes taken out and bytes of `alphabet` put in, bytes of `alphabet`,
// and random bytes.
std::vector<std::string> fuzz(const std::string &valid,
                              const std::string &alphabet, unsigned seed,
                              int runs);

// A way to run the program at `path`: at the level that it picks itself
// (`level` empty), or at the one that the environment's FILTERS_LEVEL names.
struct variant {
  std::string label; // for a failure's trace
  std::string path;
  std::string level;
};

// While it lives, every program that the test starts runs at v's level.
class atlevel {
public:
  explicit atlevel(const variant &v);
  ~atlevel();
  atlevel(const atlevel &) = delete;
  atlevel &operator=(const atlevel &) = delete;
};

// The program at `prog` as it picks its level, then at each level from the
// plain loop up to the one that it picks (its --version names it), each of
// which its --version must name when asked for. A program that picks the
// plain level has the one way. Where the build names the level that this
// machine must reach (EXPECT_LEVEL), a program that picks a lower one fails
// the test. The programs' vector kernels must agree on every level.
std::vector<variant> variants(const std::string &prog);

// Runs each input through a pipe and from a file on the program at `prog`
// at each of its levels (variants()): every run must give what the plain level
// gives through the pipe, which must end cleanly.
void check_levels(const std::string &prog, const std::vector<std::string> &ins);

// A run ended by itself: with status 0 and nothing on standard error, or with
// status 1 and exactly one line there.
void expect_clean_end(const Result &r);
