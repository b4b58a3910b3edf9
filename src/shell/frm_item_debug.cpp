#include "frm_item_debug.h"
#include "ui_frm_item_debug.h"

#include <QPlainTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The box lays out a line as a whole each time it is shown: a store page kept on one line
// (tens of megabytes) would hold the window up for a minute. Such lines are shown broken into
// rows of this many characters; the rows are laid out only when they come into view.
constexpr qsizetype longestRow = 4096;

QString shownText(const QString &text)
{
    qsizetype run = 0;
    bool tooLong = false;
    for (const QChar c : text) {
        run = (c == u'\n' || c == u'\r') ? 0 : run + 1;
        if (run > longestRow) {
            tooLong = true;
            break;
        }
    }
    if (!tooLong)
        return text;
    QString shown;
    shown.reserve(text.size() + text.size() / longestRow + 1);
    run = 0;
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r') {
            run = 0;
        } else if (run == longestRow) {
            shown.append(u'\n');
            run = 1;
        } else {
            ++run;
        }
        shown.append(c);
    }
    return shown;
}

} // namespace

frmItemDebug::frmItemDebug(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::frmItemDebug>())
{
    m_ui->setupUi(this);
}

frmItemDebug::~frmItemDebug() = default;

void frmItemDebug::setItemDebugText(const QString &text)
{
    m_written = text;
    m_hasPending = true;
    if (!isVisible() || m_updateQueued)
        return;
    m_updateQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_updateQueued = false;
        if (isVisible())
            applyPending();
    });
}

QString frmItemDebug::itemDebugText() const
{
    return m_written;
}

void frmItemDebug::showEvent(QShowEvent *event)
{
    applyPending();
    QWidget::showEvent(event);
}

void frmItemDebug::applyPending()
{
    if (!m_hasPending)
        return;
    m_hasPending = false;
    m_ui->txtItemDebug->setPlainText(shownText(m_written));
}
