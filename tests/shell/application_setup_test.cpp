#include "shell/application_setup.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ApplicationSetup, ErrorBoxAppendsAPeriodAfterCharactersSortingAfterIt)
{
    struct Case {
        const char *message;
        const char *shown;
    } cases[] = {
        {"abc", "abc."},   {"abc.", "abc."}, {"abc!", "abc!"}, {"", ""},
        {"3", "3."},       {"a)", "a)"},     {"맵이 열리지 않았습니다.", "맵이 열리지 않았습니다."},
        {"적합한 시작점 연산 실패", "적합한 시작점 연산 실패."}, {"x/", "x/."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ApplicationSetup, KoreanFontsAndButtonTexts)
{
    SetUpApplication(*qApp);
    for (const char *name : {"Tahoma", "verdana", "돋움"}) {
        QFont font(QString::fromUtf8(name));
        font.setPixelSize(11);
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0xAC00))) << name << " -> " << QFontInfo(font).family().toStdString();
    }
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("예")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("아니요")))
        << box.button(QMessageBox::No)->text().toStdString();
}
