/* Linked into the fuzzing build with -Wl,--wrap=read. With SHORT_READ=N in
 * the environment, a read of standard input hands over at most N bytes, as a
 * slow pipe may. The readers' chunk boundaries then fall inside the small
 * inputs a fuzzer makes, instead of only after 64 KB. Other descriptors, and
 * every read when SHORT_READ is unset, are left alone. */
#include <stdlib.h>
#include <unistd.h>

ssize_t __real_read(int fd, void *buf, size_t size);

ssize_t __wrap_read(int fd, void *buf, size_t size) {
  static long most = -1;
  if (most < 0) {
    const char *s = getenv("SHORT_READ");
    most = s ? atol(s) : 0;
    if (most < 0)
      most = 0;
  }
  if (fd == 0 && most > 0 && size > (size_t)most)
    size = (size_t)most;
  return __real_read(fd, buf, size);
}
