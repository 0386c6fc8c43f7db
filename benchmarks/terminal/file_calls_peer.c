/* The start-up benchmark's yardstick: what `pelkocfg /Hxyz` does to
 * PELKO.COM, call for call, in C with nothing but the C library, so that
 * what pelkocfg takes beyond it is its own runtime and start. The path
 * goes in as typed (ASCII) and nothing is reported: exit 0 when saved,
 * 2 otherwise. */
#include <fcntl.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

enum { OFFSET = 3, SIZE = 92, PATH_AT = 4, PATH_SIZE = 51 };

int main(int argc, char** argv) {
    static const char name[] = "PELKO.COM";
    unsigned char record[SIZE], again[SIZE];
    struct stat before, opened, now;
    struct rlimit limit;
    if (argc < 2 || strncmp(argv[1], "/H", 2) != 0) return 100;
    if (stat(name, &before) != 0 || !S_ISREG(before.st_mode)) return 1;
    int fd = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 1;
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return 1;
    if (pread(fd, record, SIZE, OFFSET) != SIZE) return 2;
    if (record[0] != 0xAD || record[1] != 0xBE) return 2;
    if (record[2] != 0x02 || record[3] != 0x01) return 3;
    /* The save: the same file under the name, as long, its bytes as read. */
    if (stat(name, &now) != 0 || now.st_ino != opened.st_ino || now.st_size != opened.st_size) return 2;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    if (pread(fd, again, SIZE, OFFSET) != SIZE || memcmp(again, record, SIZE) != 0) return 2;
    memset(record + PATH_AT, 0, PATH_SIZE);
    strncpy((char*)record + PATH_AT, argv[1] + 2, PATH_SIZE - 1);
    if (lseek(fd, OFFSET, SEEK_SET) != OFFSET || write(fd, record, SIZE) != SIZE) return 2;
    if (fsync(fd) != 0 || close(fd) != 0) return 2;
    return 0;
}
