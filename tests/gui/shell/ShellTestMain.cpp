#include "shell/NotavoApplication.h"

#include <gtest/gtest.h>

// These tests need the program's own application object, whose notify()
// sends escaping exceptions to the exception journal.
int main(int argc, char** argv)
{
    TNotavoApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
