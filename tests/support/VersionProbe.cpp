// An executable that only carries a file version, for the version reader's tests.
int main()
{
    return 0;
}
