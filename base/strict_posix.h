// Read first by every file of the portable build, which is compiled with
// POSIX alone (_POSIX_C_SOURCE and _XOPEN_SOURCE, without the _GNU_SOURCE
// that g++ and clang define for C++), so that a call the C library offers
// beyond POSIX does not compile.
//
// The headers of GCC's C++ library call a few functions of glibc that
// glibc declares only for _GNU_SOURCE: the futex call behind
// std::atomic::wait and the timed locks of <mutex>, <condition_variable>
// and <shared_mutex>. They are declared here, as glibc does, for those
// headers alone; the program's own code calls none of them.
#pragma once

#include <cstddef>  // the C++ library's configuration, and glibc's

#if defined(__GLIBC__) && defined(__GLIBCXX__) && !defined(_GNU_SOURCE)
#include <pthread.h>
#include <time.h>

extern "C" {
long syscall(long number, ...) noexcept;
int pthread_mutex_clocklock(pthread_mutex_t* __restrict mutex, clockid_t clock,
                            const timespec* __restrict deadline) noexcept;
int pthread_cond_clockwait(pthread_cond_t* __restrict condition, pthread_mutex_t* __restrict mutex,
                           clockid_t clock, const timespec* __restrict deadline);
int pthread_rwlock_clockrdlock(pthread_rwlock_t* __restrict lock, clockid_t clock,
                               const timespec* __restrict deadline) noexcept;
int pthread_rwlock_clockwrlock(pthread_rwlock_t* __restrict lock, clockid_t clock,
                               const timespec* __restrict deadline) noexcept;
}
#endif
