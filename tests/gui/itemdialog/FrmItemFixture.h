/*
 * Pins the clock before each dialog test and resets it afterwards, and finds controls by object
 * name. A missing control is recorded as a failure, but the null pointer is still returned.
 */
#pragma once

#include "store/Clock.h"
#include "store/Item.h"
#include "ui/itemdialog/FrmItem.h"

#include <QWidget>
#include <gtest/gtest.h>

// Today is 2024-05-10 14:30 for every dialog test.
class FrmItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::SetForTests([] { return QDateTime(QDate(2024, 5, 10), QTime(14, 30)); });
    }
    void TearDown() override { Clock::Reset(); }

    // Static, so that lambdas without a capture can call it.
    template <typename TWidget> static TWidget* Child(QWidget& parent, const char* name)
    {
        auto* widget = parent.findChild<TWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};
