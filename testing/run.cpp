/*
 * Runs the programs under test as child processes and checks what they write, how they end, and
 * that every vector level gives the same answers. spawn() is the core: it forks, child() wires the
 * pipes or files to descriptors 0, 1 and 2 and execs, and the parent polls input, output and error
 * together until both output pipes close or the deadline passes. run(), run_open() and run_file()
 * wrap it, and the check functions loop over variants(prog). Each variant's runs sit inside an
 * atlevel object, which sets or unsets the environment variable named by levelvar for its scope.
 * variants() asks the program itself for its levels and caches the answer per path.
 */
#include "run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "level.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

namespace {

// One read of up to 64 KiB, appended to `to`. On end of file, or any error but EINTR, the
// descriptor is closed and set to -1, which is what ends the callers' `while (fd >= 0)` loops;
// after EINTR it stays open for the next call.
void readsome(int &fd, std::string &to) {
  char buf[65536];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0)
    to.append(buf, static_cast<size_t>(n));
  else if (n == 0 || errno != EINTR) {
    close(fd);
    fd = -1;
  }
}

// A new file in /tmp that holds `in`; its path, for the caller to unlink.
std::string tempfile(const std::string &in) {
  // mkstemp() fills in the XXXXXX of `path` in place. Any failure or short write aborts the whole
  // test binary instead of returning.
  char path[] = "/tmp/filters-input-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0 || write(fd, in.data(), in.size()) != ssize_t(in.size()))
    abort();
  close(fd);
  return path;
}

// Runs only in the forked child and never returns: it either execs or exits with 127.
[[noreturn]] void child(int in, int out, int err, const std::string &prog,
                        const std::vector<std::string> &args,
                        const char *outfile, bool keep) {
  // The parent ignores SIGPIPE, and an ignored signal stays ignored across exec. Restoring the
  // default lets a program die of SIGPIPE, which check_closed_pipe() expects.
  signal(SIGPIPE, SIG_DFL);
  // With `keep`, the pipe's input is already written and its write end stays open. Without a
  // reader that blocks, a read past that input fails with EAGAIN instead of waiting, which
  // check_io_errors() expects.
  if (keep)
    fcntl(in, F_SETFL, O_NONBLOCK);
  if (outfile) {
    close(out);
    out = open(outfile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  // dup2() leaves the new descriptors 0, 1 and 2 without close-on-exec, so they survive execv(),
  // while the O_CLOEXEC pipe ends themselves close at exec.
  if (out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
    _exit(127);
  std::vector<char *> argv{const_cast<char *>(prog.c_str())};
  for (const auto &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execv(prog.c_str(), argv.data());
  _exit(127);
}

// Runs prog; with `keep`, all of `in` is in the pipe before the program
// starts, and the pipe stays open until it ends.
Result spawn(const std::string &prog, const std::string &in,
             const std::vector<std::string> &args, const char *outfile,
             int seconds, bool keep) {
  // A program that stops reading makes the parent's write fail with EPIPE rather than killing the
  // test binary.
  signal(SIGPIPE, SIG_IGN); // the program may stop reading early
  int ip[2], op[2], ep[2];
  if (pipe2(ip, O_CLOEXEC) || pipe2(op, O_CLOEXEC) || pipe2(ep, O_CLOEXEC))
    abort();
  // Nothing reads the pipe yet, so with `keep` the whole input must fit in the pipe's buffer.
  if (keep && write(ip[1], in.data(), in.size()) != ssize_t(in.size()))
    abort(); // more than the pipe holds
  pid_t pid = fork();
  if (pid < 0)
    abort();
  if (pid == 0)
    child(ip[0], op[1], ep[1], prog, args, outfile, keep);
  // The parent must drop the child's ends, or end of file would never come on op[0] and ep[0] and
  // the loop below would run until the deadline.
  close(ip[0]);
  close(op[1]);
  close(ep[1]);
  // Non-blocking, so a large input is fed in pieces as the pipe drains, and the loop keeps reading
  // output meanwhile.
  fcntl(ip[1], F_SETFL, O_NONBLOCK);

  Result r{{}, {}, 0};
  int wfd = ip[1], ofd = op[0], efd = ep[0];
  size_t sent = 0;
  // poll() ignores negative descriptors, so -1 takes the input out of the loop. An empty input is
  // closed at once, so the program sees end of file.
  if (keep) {
    wfd = -1; // all sent; ip[1] is closed at the end
  } else if (in.empty()) {
    close(wfd);
    wfd = -1;
  }
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool late = false;
  while (ofd >= 0 || efd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    pollfd p[3] = {{wfd, POLLOUT, 0}, {ofd, POLLIN, 0}, {efd, POLLIN, 0}};
    // A failed poll, for example one cut short by a signal, is retried with the time left computed
    // again.
    if (poll(p, 3, static_cast<int>(left.count())) < 0)
      continue;
    if (wfd >= 0 && p[0].revents) {
      ssize_t n = write(wfd, in.data() + sent, in.size() - sent);
      if (n > 0)
        sent += static_cast<size_t>(n);
      // Closing after the last byte gives the program its end of file. A hard error such as EPIPE
      // also ends the sending.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == in.size()) {
        close(wfd);
        wfd = -1;
      }
    }
    if (ofd >= 0 && p[1].revents)
      readsome(ofd, r.out);
    if (efd >= 0 && p[2].revents)
      readsome(efd, r.err);
  }
  // The program is killed only after the deadline. Status -1 marks this case apart from any exit
  // or signal.
  if (late)
    kill(pid, SIGKILL);
  for (int fd : {wfd, ofd, efd})
    if (fd >= 0)
      close(fd);
  if (keep)
    close(ip[1]);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  // A death by signal maps to 128 plus the signal, as a shell reports it. SIGPIPE, 13, gives 141.
  if (late)
    r.status = -1;
  else if (WIFEXITED(st))
    r.status = WEXITSTATUS(st);
  else
    r.status = 128 + WTERMSIG(st);
  return r;
}

// At most the first 200 bytes of an input, for a trace.
std::string shown(const std::string &in) {
  // An input of 500 bytes shows as its first 200, then "... (500 bytes)".
  return in.size() <= 200 ? in
                          : in.substr(0, 200) + "... (" +
                                std::to_string(in.size()) + " bytes)";
}

} // namespace

Result run(const std::string &prog, const std::string &in,
           const std::vector<std::string> &args, const char *outfile,
           int seconds) {
  return spawn(prog, in, args, outfile, seconds, false);
}

Result run_open(const std::string &prog, const std::string &in,
                const char *outfile) {
  // Two minutes, with the input preloaded and the pipe left open, so the program's reads end in
  // EAGAIN, not end of file.
  return spawn(prog, in, {}, outfile, 120, true);
}

Result run_file(const std::string &prog, const std::string &in) {
  const std::string path = tempfile(in);
  // The shell opens the file as standard input, so the program reads a regular file, not a pipe.
  // $0 is the program and $1 the path, and exec gives the program's own status.
  Result r = run("/bin/sh", "", {"-c", "exec \"$0\" < \"$1\"", prog, path});
  unlink(path.c_str());
  return r;
}

std::string repeat(const std::string &s, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; i++)
    r += s;
  return r;
}

std::string at(size_t n, const std::string &tail, char fill) {
  return std::string(n, fill) + tail;
}

// A final line feed adds no empty entry, and an empty line between two becomes "". So "a\n\nb"
// gives {"a", "", "b"}, "a\n" gives {"a"}, and "" gives {}.
std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  size_t at = 0;
  while (at < s.size()) {
    size_t nl = s.find('\n', at);
    if (nl == std::string::npos)
      nl = s.size();
    v.push_back(s.substr(at, nl - at));
    at = nl + 1;
  }
  return v;
}

std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

static void expect(const Case &c, const Result &r) {
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.status, c.status);
}

// For a case that ends with status 1, the second run merges standard error into standard output.
// The expected out + err there means the program's answers must reach the pipe before its error
// message.
void check(const std::string &prog, const std::vector<Case> &cases) {
  for (const variant &v : variants(prog)) {
    atlevel at(v);
    for (const Case &c : cases) {
      SCOPED_TRACE("input, " + v.label + ": " + shown(c.in));
      expect(c, run(v.path, c.in));
      if (c.status == 1) {
        SCOPED_TRACE("standard error joined to standard output");
        Result j = run("/bin/sh", c.in, {"-c", "exec \"$0\" 2>&1", v.path});
        EXPECT_EQ(j.out, c.out + c.err);
        EXPECT_EQ(j.status, 1);
      }
    }
  }
}

void check_file(const std::string &prog, const std::vector<Case> &cases) {
  for (const variant &v : variants(prog)) {
    atlevel at(v);
    for (const Case &c : cases) {
      SCOPED_TRACE("input from a file, " + v.label + ": " + shown(c.in));
      expect(c, run_file(v.path, c.in));
    }
  }
}

void check_levels(const std::string &prog,
                  const std::vector<std::string> &ins) {
  // The plain level is the reference: the first of the levels after the
  // program's own pick, where it has levels.
  const std::vector<variant> all = variants(prog);
  // With more than one variant, index 0 is the run-time pick and index 1 is the plain level, which
  // serves as reference. With one variant, index 0 is the reference.
  const size_t ref = all.size() > 1;
  for (size_t i = 0; i < ins.size(); i++) {
    SCOPED_TRACE("input " + std::to_string(i) + ": " + shown(ins[i]));
    Result p, f;
    {
      atlevel at(all[ref]);
      p = run(prog, ins[i]);
      f = run_file(prog, ins[i]);
    }
    // Only the reference is checked for a clean end; every other variant, from a pipe and from a
    // file, must match it byte for byte.
    expect_clean_end(p);
    EXPECT_EQ(f.out, p.out);
    EXPECT_EQ(f.err, p.err);
    EXPECT_EQ(f.status, p.status);
    for (size_t b = 0; b < all.size(); b++) {
      if (b == ref)
        continue;
      SCOPED_TRACE(all[b].label);
      atlevel at(all[b]);
      for (const Result &r : {run(prog, ins[i]), run_file(prog, ins[i])}) {
        EXPECT_EQ(r.out, p.out);
        EXPECT_EQ(r.err, p.err);
        EXPECT_EQ(r.status, p.status);
      }
    }
  }
}

static std::vector<std::string> levelsof(const std::string &prog);

void check_arguments(const std::string &prog, const std::string &name) {
  Result h = run(prog, "", {"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.out.rfind("usage: " + name + " < ", 0), 0u)
      << "--help must begin \"usage: " << name
      << " < \" (doc/adding-a-program.md); it printed:\n"
      << h.out;
  EXPECT_EQ(h.err, "");
  Result v = run(prog, "", {"--version"});
  EXPECT_EQ(v.status, 0);
  // Only the first line of --version is compared: the name, a blank, VERSION.
  EXPECT_EQ(v.out.substr(0, v.out.find('\n') + 1), name + " " VERSION "\n");
  EXPECT_EQ(v.err, "");
  // FILTERS_LEVEL, where it names no level, stops the program before it
  // reads, also with --version; set to nothing, it is not set.
  std::string names;
  for (const std::string &l : levelsof(prog))
    names += " " + l;
  // Upper case, a trailing blank, an unknown word and a control byte. The message shows the byte
  // of "x\x01y" escaped as \x01, and bad[1] == 1 picks that case out.
  for (const char *bad : {"AVX2", "sse4 ", "none", "x\x01y"}) {
    atlevel at({"", prog, bad});
    SCOPED_TRACE(std::string(levelvar) + "=" + bad);
    for (const auto &args : std::vector<std::vector<std::string>>{{}, {"--version"}}) {
      Result r = run(prog, "1 2\n", args);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, name + ": " + levelvar + "=\"" +
                           (bad[1] == 1 ? "x\\x01y" : bad) +
                           "\" is not a level; the levels:" + names + "\n");
    }
  }
  {
    // An empty level makes atlevel unset the variable, so --version must print just as it does
    // with no level named.
    atlevel at({"", prog, ""});
    EXPECT_EQ(run(prog, "", {"--version"}).out, v.out);
  }
  const std::vector<std::vector<std::string>> wrong = {
      {"-x"},
      {"file"},
      {"--"},
      {"--help=x"},
      {"--help", "extra"},
      {"--version", "--help"},
  };
  for (const auto &a : wrong) {
    Result r = run(prog, "1\n", a);
    EXPECT_EQ(r.status, 2) << a[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, name + ": reads standard input and takes no arguments "
                            "(try --help)\n");
  }
}

void check_io_errors(const std::string &prog, const std::string &name,
                     const std::string &in) {
  // Every write to /dev/full fails with ENOSPC.
  Result w = run(prog, in, {}, "/dev/full");
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.err, name + ": write error: No space left on device\n");
#ifdef WINDOWS_PROGRAMS
  GTEST_SKIP() << "standard input cannot be a directory on Windows, nor a "
                  "pipe that never makes a read wait (O_NONBLOCK)";
#endif
  // A directory as standard input makes the program's read fail with EISDIR.
  Result r = run("/bin/sh", "", {"-c", "exec \"$0\" < /", prog});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, name + ": read error: Is a directory\n");
  // The answers are written out before the next read, so that write fails
  // first; with no answer due, the read fails with its own reason.
  Result b = run_open(prog, in, "/dev/full");
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.err, name + ": write error: No space left on device\n");
  // With no input and the pipe kept open and non-blocking, the first read finds nothing and fails
  // with EAGAIN.
  Result e = run_open(prog, "", "/dev/full");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.err, name + ": read error: Resource temporarily unavailable\n");
}

// Standard input comes from a file, so the program never waits on input. Standard output is a pipe
// shrunk to its least size, and the test reads one byte and closes it. A later write by the
// program then meets a pipe with no reader.
void check_closed_pipe(const std::string &prog, const std::string &in) {
  const std::string path = tempfile(in);
  int op[2], ep[2];
  if (pipe2(op, O_CLOEXEC) || pipe2(ep, O_CLOEXEC))
    abort();
  // Linux may round the size up to a page; a failure is not checked.
  fcntl(op[0], F_SETPIPE_SZ, 4096); // the least a pipe holds, where it can
  pid_t pid = fork();
  if (pid < 0)
    abort();
  if (pid == 0) {
    int i = open(path.c_str(), O_RDONLY);
    if (i < 0)
      _exit(127);
    child(i, op[1], ep[1], prog, {}, nullptr, false);
  }
  close(op[1]);
  close(ep[1]);
  char c;
  EXPECT_EQ(read(op[0], &c, 1), 1) << "no answer came";
  close(op[0]);
  std::string err;
  int efd = ep[0];
  // Standard error reaches end of file only when the program exits, so this also waits for it.
  while (efd >= 0)
    readsome(efd, err);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  unlink(path.c_str());
#ifdef WINDOWS_PROGRAMS // no SIGPIPE: the program's own exit, with 141
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 141)
#else
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGPIPE)
#endif
      << "not ended by SIGPIPE: "
      << (WIFEXITED(st) ? "exit status " + std::to_string(WEXITSTATUS(st))
                        : "signal " + std::to_string(WTERMSIG(st)));
  EXPECT_EQ(err, "");
}

void check_robust(const std::string &prog, const std::string &valid,
                  const std::string &alphabet,
                  const std::vector<std::string> &more,
                  void (*also)(const std::string &in, const Result &r)) {
  const unsigned seed = 7;
  // A fixed seed makes the 60 fuzzed inputs the same on every run, so a failing run number can be
  // repeated.
  std::vector<std::string> ins = fuzz(valid, alphabet, seed, 60);
  ins.insert(ins.end(), more.begin(), more.end());
  for (size_t i = 0; i < ins.size(); i++) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " run " + std::to_string(i) +
                 ": " + shown(ins[i]));
    const Result r = run(prog, ins[i]);
    expect_clean_end(r);
    if (also)
      also(ins[i], r);
  }
}

void check_conversation(const std::string &prog,
                        const std::vector<Step> &steps) {
  signal(SIGPIPE, SIG_IGN);
  int ip[2], op[2];
  if (pipe2(ip, O_CLOEXEC) || pipe2(op, O_CLOEXEC))
    abort();
  pid_t pid = fork();
  if (pid < 0)
    abort();
  if (pid == 0)
    child(ip[0], op[1], 2, prog, {}, nullptr, false);
  close(ip[0]);
  close(op[1]);
  std::string all;
  for (const Step &s : steps) {
    SCOPED_TRACE("sent: " + s.in);
    ASSERT_EQ(write(ip[1], s.in.data(), s.in.size()), ssize_t(s.in.size()));
    // The answer must come while the pipe stays open: wait for it, a few
    // seconds at most. A step that brings no answer waits a moment for a
    // byte, which must not come.
    std::string got;
    // For a step with no answer, one stray byte is enough to fail within the 500 ms wait.
    const size_t least = s.out.empty() ? 1 : s.out.size();
    auto end = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(s.out.empty() ? 500 : 5000);
    while (got.size() < least && std::chrono::steady_clock::now() < end) {
      pollfd p{op[0], POLLIN, 0};
      if (poll(&p, 1, 100) > 0) {
        char buf[4096];
        ssize_t n = read(op[0], buf, sizeof buf);
        // End of file or an error means the program will answer no more.
        if (n <= 0)
          break;
        got.append(buf, static_cast<size_t>(n));
      }
    }
    EXPECT_EQ(got, s.out)
        << "the answer did not come while the input stayed open";
    all += got;
    // Later answers would be out of step with their inputs, so the conversation stops at the first
    // mismatch.
    if (got != s.out)
      break;
  }
  // Closing the input gives the program end of file. Nothing more may come after it, and the exit
  // status must be 0.
  close(ip[1]);
  int fd = op[0];
  std::string rest;
  while (fd >= 0)
    readsome(fd, rest);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  EXPECT_EQ(rest, "") << "after the input ended";
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
}

// Runs come in threes. Run i % 3 == 0 is `valid` with three rounds of one byte erased and one
// alphabet byte inserted; 1 is up to 63 alphabet bytes; 2 is up to 63 arbitrary bytes. `alphabet`
// must not be empty, since it is taken modulo its size.
std::vector<std::string> fuzz(const std::string &valid,
                              const std::string &alphabet, unsigned seed,
                              int runs) {
  std::mt19937 rng(seed);
  std::vector<std::string> ins;
  for (int i = 0; i < runs; i++) {
    std::string in;
    if (i % 3 == 0) {
      in = valid;
      for (int k = 0; k < 3; k++) {
        if (!in.empty())
          in.erase(rng() % in.size(), 1);
        const size_t where = rng() % (in.size() + 1);
        in.insert(where, 1, alphabet[rng() % alphabet.size()]);
      }
    } else {
      in.resize(rng() % 64);
      for (char &c : in)
        c = static_cast<char>(i % 3 == 1 ? alphabet[rng() % alphabet.size()]
                                         : rng());
    }
    ins.push_back(in);
  }
  return ins;
}

void expect_clean_end(const Result &r) {
  // A timeout (-1) or a death by signal (128 and above) fails here and stops the test. Status 1
  // must come with exactly one line of error, ending in a line feed.
  ASSERT_TRUE(r.status == 0 || r.status == 1) << r.status << "\n" << r.err;
  if (r.status == 0) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
  }
}

// The destructor unsets the variable whatever it held before, so atlevel objects do not nest.
atlevel::atlevel(const variant &v) {
  if (v.level.empty())
    unsetenv(levelvar);
  else
    setenv(levelvar, v.level.c_str(), 1);
}

atlevel::~atlevel() { unsetenv(levelvar); }

// The level that a run of `prog --version` names, or "" if none.
static std::string named(const std::string &prog) {
  // From a line "vector level: L ..." or "vector level: L" at its end, takes L: the text up to the
  // next blank or line feed.
  const std::string said = run(prog, "", {"--version"}).out,
                    key = "\nvector level: ";
  const size_t at = said.find(key);
  if (at == std::string::npos)
    return "";
  const size_t from = at + key.size();
  return said.substr(from, said.find_first_of(" \n", from) - from);
}

// The levels of the program at `prog`, the plain one first, as it lists them
// where FILTERS_LEVEL names none: a foreign build's processor has levels of
// its own (64-bit ARM's NEON), which this build's table does not hold.
static std::vector<std::string> levelsof(const std::string &prog) {
  // "?" is no level, so the program stops and lists its levels on standard error after "; the
  // levels:". If that key is missing, the stream is empty and so is the result.
  atlevel at({"", prog, "?"});
  const std::string said = run(prog, "").err, key = "; the levels:";
  std::istringstream words(said.substr(std::min(said.find(key), said.size())));
  std::vector<std::string> v{std::istream_iterator<std::string>(words),
                             std::istream_iterator<std::string>()};
  if (!v.empty())
    v.erase(v.begin(), v.begin() + 3); // "; the levels:"
  return v;
}

std::vector<variant> variants(const std::string &prog) {
  // Asked once for each program: under Wine a run takes some 0.1 s.
  static std::map<std::string, std::vector<variant>> known;
  auto it = known.find(prog);
  if (it != known.end())
    return it->second;
  // The first variant leaves the variable unset, so the program picks its own level.
  std::vector<variant> v{{"picked at run time", prog, ""}};
  const std::vector<std::string> all = levelsof(prog);
  std::string top;
  {
    atlevel at(v[0]);
    top = named(prog);
  }
  // If `top` is absent, n equals all.size(). In that case, or when top is the plain level (n ==
  // 0), the loop below adds no level variants.
  const size_t n = std::find(all.begin(), all.end(), top) - all.begin();
  EXPECT_LT(n, all.size()) << prog << " --version names no level of its own";
  EXPECT_TRUE(!all.empty() && all[0] == "plain") << prog << " has no plain level";
#ifndef FOREIGN_PROGRAMS // a program of this build: its levels are the table's
  {
    EXPECT_EQ(all,
              std::vector<std::string>(levelname, levelname + level::count));
    const std::string want = EXPECT_LEVEL; // where the build names one
    if (!want.empty()) {
      EXPECT_LT(levelof(want.c_str()), level::count)
          << "EXPECT_LEVEL=" << want << " is no level of the table";
      EXPECT_GE(levelof(top.c_str()), levelof(want.c_str()))
          << prog << " picks " << top << " where this machine must reach "
          << want;
    }
  }
#endif
  // Each level from plain up to the program's own pick is added, and each must name itself in
  // --version when set.
  for (size_t l = 0; n > 0 && n < all.size() && l <= n; l++) {
    variant at{"level " + all[l], prog, all[l]};
    {
      atlevel a(at);
      EXPECT_EQ(named(prog), all[l]) << prog << " with " << levelvar << "="
                                      << all[l];
    }
    v.push_back(at);
  }
  // The result is cached even when the expectations above failed, so later calls repeat no check.
  known[prog] = v;
  return v;
}
