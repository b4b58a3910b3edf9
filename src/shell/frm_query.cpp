#include "frm_query.h"
#include "ui_frm_query.h"

#include "twips.h"

#include "printing/painter_surface.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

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
    , m_ui(std::make_unique<Ui::frmQuery>())
{
    QFont face(PainterSurface::defaultFamily());
    face.setPointSize(8);
    setFont(face);
    m_ui->setupUi(this);
    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmQuery::searchClicked);
    // Command1's Click does nothing.
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::hide);

    for (QLabel *label : {m_ui->Label1, m_ui->Label3})
        widen(label, captionWidth(label, label->text(), 2 * label->margin() + 2));
    for (QPushButton *button : {m_ui->Command1, m_ui->cmdSearch, m_ui->cmdClose})
        widen(button, captionWidth(button, button->text(), 12));
    // The notice wraps; it widens until its lines fit above the window's bottom edge.
    QLabel *notice = m_ui->Label2;
    const int below = height() - notice->y();
    const int widest = width() - 2 * px(120);
    while (notice->heightForWidth(notice->width()) > below && notice->width() < widest)
        widen(notice, std::min(widest, notice->width() + 2 * px(120)));
    notice->resize(notice->width(),
                   std::max(notice->height(), notice->heightForWidth(notice->width())));
}

frmQuery::~frmQuery() = default;

QString frmQuery::words() const
{
    return m_ui->txtQuery->text();
}

void frmQuery::setSearchEnabled(bool enabled)
{
    m_ui->cmdSearch->setEnabled(enabled);
}
