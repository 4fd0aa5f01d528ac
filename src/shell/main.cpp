/*
 * Passes the process arguments to RunNotavo, whose result becomes the exit code.
 */
#include "shell/StartUp.h"

int main(int argc, char** argv)
{
    return RunNotavo(argc, argv);
}
