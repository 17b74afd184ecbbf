// pelandrasend, the tell-a-friend mailer. Its window is not built yet: for now
// the program says so and ends, so that the saver's start of it is harmless.
#include <cstdio>

int main()
{
    std::fputs("pelandrasend: the tell-a-friend mailer is not available in this build yet.\n", stderr);
    return 0;
}
