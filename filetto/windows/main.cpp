#include "FilettoWindows.h"

int main(int argc, char** argv)
{
    return filetto::RunFiletto(argc, argv);
}
