#include <gtest/gtest.h>

#include <QApplication>

// One main for every test executable: a Qt application object exists for the whole run
// (QImage text drawing, fonts and widgets need one), on the offscreen platform unless
// the environment says otherwise.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
