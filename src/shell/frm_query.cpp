#include "frm_query.h"

#include "twips.h"

#include "printing/painter_surface.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QFont pointSize(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}

// The design's places and sizes were made for a narrow 8-point face; wider faces would cut its
// captions. A control whose caption does not fit widens about its middle, inside the window.
void widen(QWidget *control, int needed)
{
    if (needed <= control->width())
        return;
    const int room = control->parentWidget()->width();
    const int width = std::min(needed, room);
    const int left = std::clamp(control->x() - (width - control->width()) / 2, 0, room - width);
    control->setGeometry(left, control->y(), width, control->height());
}

int captionWidth(const QWidget *control, const QString &caption, int padding)
{
    return control->fontMetrics().horizontalAdvance(caption) + padding;
}

} // namespace

frmQuery::frmQuery(QWidget *parent)
    // A fixed border and a title, without minimize, maximize or the window menu.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmQuery"_s);
    setWindowTitle(u"Query Builder"_s);
    setModal(false);
    setFixedSize(px(5325), px(3225));
    QFont face(PainterSurface::defaultFamily());
    face.setPointSize(8);
    setFont(face);

    auto *title = new QLabel(u"Prictwatch\u00ae query builder."_s, this);
    title->setObjectName(u"Label1"_s);
    title->setFont(pointSize(title->font(), 12));
    title->setGeometry(px(1200), px(120), px(2775), px(375));

    // Its Click does nothing.
    auto *why = new QPushButton(u"Why do I need to use this?"_s, this);
    why->setObjectName(u"Command1"_s);
    why->setGeometry(px(1440), px(600), px(2355), px(375));

    auto *caption = new QLabel(u"Search Words..."_s, this);
    caption->setObjectName(u"Label3"_s);
    caption->setGeometry(px(540), px(1140), px(1455), px(255));

    m_query = new QLineEdit(this);
    m_query->setObjectName(u"txtQuery"_s);
    m_query->setFont(pointSize(m_query->font(), 12));
    m_query->setGeometry(px(480), px(1380), px(4335), px(375));
    m_query->setAccessibleName(caption->text());
    caption->setBuddy(m_query);

    auto *search = new QPushButton(u"Search"_s, this);
    m_search = search;
    search->setObjectName(u"cmdSearch"_s);
    search->setGeometry(px(1320), px(1980), px(1155), px(435));
    connect(search, &QPushButton::clicked, this, &frmQuery::searchClicked);

    auto *close = new QPushButton(u"Close"_s, this);
    close->setObjectName(u"cmdClose"_s);
    close->setGeometry(px(2760), px(1980), px(1155), px(435));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto *notice =
        new QLabel(u"pricewatch\u00ae is a registered trademark of Price Watch Corporation and is "
                   u"NOT affiliated with Pembry, Inc."_s,
                   this);
    notice->setObjectName(u"Label2"_s);
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice->setWordWrap(true);
    notice->setGeometry(px(780), px(2700), px(3855), px(435));

    for (QLabel *label : {title, caption})
        widen(label, captionWidth(label, label->text(), 2 * label->margin() + 2));
    for (QPushButton *button : {why, search, close})
        widen(button, captionWidth(button, button->text(), 12));
    // The notice wraps; it widens until its lines fit above the window's bottom edge.
    const int below = height() - notice->y();
    const int widest = width() - 2 * px(120);
    while (notice->heightForWidth(notice->width()) > below && notice->width() < widest)
        widen(notice, std::min(widest, notice->width() + 2 * px(120)));
    notice->resize(notice->width(),
                   std::max(notice->height(), notice->heightForWidth(notice->width())));

    // No button is the default: Enter in the words does not press one.
    for (QPushButton *button : {why, search, close})
        button->setAutoDefault(false);
}

QString frmQuery::words() const
{
    return m_query->text();
}

void frmQuery::setSearchEnabled(bool enabled)
{
    m_search->setEnabled(enabled);
}
