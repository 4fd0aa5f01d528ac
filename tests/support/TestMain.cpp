#include <QApplication>
#include <gtest/gtest.h>

// Every test binary gets a QApplication (on the offscreen platform under ctest),
// so widget tests and plain unit tests share one runner.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
