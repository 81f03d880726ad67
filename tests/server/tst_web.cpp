#include "TestySluzby.h"

// The service tests on SQLite, the default store.
int main(int argc, char* argv[])
{
    return SpustTestySluzby(false, argc, argv);
}
