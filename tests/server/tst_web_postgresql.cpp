#include "TestySluzby.h"

// The same service tests on a throw-away PostgreSQL cluster; skipped, with the reason, where
// PostgreSQL cannot be started.
int main(int argc, char* argv[])
{
    return SpustTestySluzby(true, argc, argv);
}
