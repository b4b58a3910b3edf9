#pragma once

#include "document/quote_document.h"

#include <QObject>
#include <QString>

#include <functional>

class Dialogs;
class QuoteHistory;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

// The quote's own fields on the "General" page: the charges frame with the assembly charges and
// their ADD buttons, the dates and the tax, and the inner tabs with the customer's and the
// integrator's details, the logo, the phrase, the comments, the footer and the warranty. Every
// box shows its field of the document and writes what the user types back into it. The window
// places the frame.
class QuoteFieldsUi : public QObject
{
    Q_OBJECT

public:
    QuoteFieldsUi(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs, QObject *parent);

    QGroupBox *chargesFrame() const { return m_charges; }
    QTabWidget *pageTabs() const { return m_innerTabs; }

private:
    void buildChargesFrame();
    QWidget *buildCustomerPage();
    QWidget *buildIntegratorPage();
    QWidget *buildTextPage(const QString &frameName, const QString &caption, QuoteField field,
                           const QString &editName);
    QWidget *buildCommentsPage();
    QWidget *buildWarrantyPage();
    QLineEdit *lineEdit(const QString &name, QuoteField field);
    QPlainTextEdit *textEdit(const QString &name, QuoteField field);
    void run(const QString &procedure, const std::function<void()> &command);
    // An ADD button's row, one step of the quote's history.
    void addRow(const QString &procedure, const QString &stepName,
                const std::function<void()> &command);

    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    QGroupBox *m_charges = nullptr;
    QTabWidget *m_innerTabs = nullptr;
};
