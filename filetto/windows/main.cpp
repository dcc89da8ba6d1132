// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilettoWindows.h"

// Hands the command line to RunFiletto and returns its result as the exit code.
int main(int argc, char** argv)
{
    return filetto::RunFiletto(argc, argv);
}
