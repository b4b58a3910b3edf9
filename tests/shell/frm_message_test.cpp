/*
 * Drives the print progress window through a run and reads its labels, printer box and button by
 * object name. The first test passes through the states in order, each step starting from what the
 * last one left, while the other two each build their own window. They look at whether a new page
 * number is painted within the call and whether the labels hold their longest texts.
 */
#include "shell/frm_message.h"
#include "support/test_environment.h"

#include <QEvent>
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
        // Reached for names that are neither label nor line edit; the pointer is used unchecked,
        // so the name must be a button's.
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

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the label, which still paints itself.
        return false;
    }
};

TEST(ProgressWindow, ShowsThePageBeingPrintedAndDrawsItAtOnce)
{
    frmMessage window;
    window.startProgress(u"Office Laser"_s);
    // A window not yet exposed gets no paint events, so the counts below would not move.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *page = window.findChild<QLabel *>(u"Label2"_s);
    PaintCounter counter;
    page->installEventFilter(&counter);

    // The total appears only above 1: counts of 1 and 0 give the bare page number, page 1 of count
    // 3 gives "1 of 3".
    const struct
    {
        int page;
        int count;
        QString shown;
    } cases[] = {{1, 1, u"1"_s},
                 {2, 0, u"2"_s},
                 {1, 3, u"1 of 3"_s},
                 {3, 3, u"3 of 3"_s},
                 {999, 999, u"999 of 999"_s}};
    for (const auto &c : cases) {
        const int before = counter.paints;
        window.showPage(c.page, c.count);
        EXPECT_EQ(page->text(), c.shown);
        // Drawn before the call returns: no event loop runs during a print run.
        EXPECT_GT(counter.paints, before) << c.shown.toStdString();
    }
}

TEST(ProgressWindow, TheLabelsAreWideEnoughForTheirLongestTexts)
{
    frmMessage window;
    window.startProgress(u"A printer with a very long name on the second floor, room 214"_s);
    window.showPage(999, 999);
    window.finishProgress();
    // geometry() is relative to the parent, so the window's rectangle starts at 0, 0 and not at
    // its place on the screen.
    const QRect inside(QPoint(0, 0), window.size());
    for (const QString &name : {u"Label1"_s, u"Label2"_s, u"Label3"_s}) {
        const auto *label = window.findChild<QLabel *>(name);
        EXPECT_GE(label->width(), label->sizeHint().width()) << name.toStdString();
        EXPECT_TRUE(inside.contains(label->geometry())) << name.toStdString();
    }
    // The caption and the page number stand side by side.
    EXPECT_LT(window.findChild<QLabel *>(u"Label1"_s)->geometry().right(),
              window.findChild<QLabel *>(u"Label2"_s)->x());
    for (const char *name : {"txtPrinter", "cmdCancel"})
        EXPECT_TRUE(
            inside.contains(window.findChild<QWidget *>(QLatin1StringView(name))->geometry()))
            << name;
    // Never smaller than designed: 3375 x 1695 twips.
    EXPECT_GE(window.width(), 225);
    // 15 twips make a pixel at 96 to the inch: 3375 / 15 = 225 and 1695 / 15 = 113. The width may
    // grow with the texts, the height may not.
    EXPECT_EQ(window.height(), 113);
}

} // namespace
