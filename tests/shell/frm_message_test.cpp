#include "shell/frm_message.h"
#include "support/test_environment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ProgressWindow, StartFinishAndPutAway)
{
    frmMessage window;
    auto text = [&](const QString &name) {
        if (auto *label = window.findChild<QLabel *>(name))
            return label->text();
        if (auto *box = window.findChild<QLineEdit *>(name))
            return box->text();
        return window.findChild<QPushButton *>(name)->text();
    };
    EXPECT_EQ(window.windowTitle(), u"Pages"_s);
    EXPECT_EQ(text(u"Label1"_s), u"Currently Printing page..."_s);
    EXPECT_FALSE(window.isVisible());

    window.startProgress(u"Office Laser"_s);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle(), u"Print Info"_s);
    EXPECT_EQ(text(u"txtPrinter"_s), u"Office Laser"_s);
    EXPECT_EQ(text(u"Label2"_s), u"1"_s);
    EXPECT_EQ(text(u"cmdCancel"_s), u"Cancel"_s);
    EXPECT_EQ(text(u"Label3"_s), u""_s);

    window.finishProgress();
    EXPECT_EQ(text(u"Label3"_s), u"Print job is finished."_s);
    EXPECT_EQ(text(u"cmdCancel"_s), u"OK"_s);

    QTest::mouseClick(window.findChild<QPushButton *>(u"cmdCancel"_s), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(text(u"Label3"_s), u""_s);
    EXPECT_EQ(text(u"cmdCancel"_s), u"Cancel"_s);

    // A finish while hidden (a preview run) is kept for the next showing.
    window.finishProgress();
    window.startProgress(u"Office Laser"_s);
    EXPECT_EQ(text(u"Label3"_s), u"Print job is finished."_s);
    EXPECT_EQ(text(u"cmdCancel"_s), u"OK"_s);
}

} // namespace
