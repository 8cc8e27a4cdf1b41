/* Test support: an account database without the running user's entry, loaded (LD_PRELOAD) into a
   game started as a user the system knows no home folder for. */
#include <errno.h>
#include <pwd.h>
#include <stddef.h>
#include <sys/types.h>

struct passwd* getpwuid(uid_t uid) {
    (void)uid;
    errno = 0;
    return NULL;
}

int getpwuid_r(uid_t uid, struct passwd* entry, char* buffer, size_t size, struct passwd** result) {
    (void)uid;
    (void)entry;
    (void)buffer;
    (void)size;
    *result = NULL;
    return 0;
}
