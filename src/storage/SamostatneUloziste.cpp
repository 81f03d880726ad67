// Links the whole storage library alone (see CMakeLists.txt); it is never run.
int main()
{
    return 0;
}
