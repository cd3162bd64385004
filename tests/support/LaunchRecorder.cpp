// A stand-in program for tests: records that it was started, and with which
// arguments, in "<its own path>.launched" (one argument a line), then ends.
#include <climits>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = '\0';
    char record[PATH_MAX + 16];
    std::snprintf(record, sizeof record, "%s.launched", self);
    std::FILE* file = std::fopen(record, "w");
    if (!file)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return 0;
}
