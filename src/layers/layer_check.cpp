// Never run: linked with one floor of the core and the floors below it, so that the build fails
// when that floor calls into a floor it must not use.
int main()
{
    return 0;
}
