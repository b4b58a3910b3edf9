#pragma once

#include "document/quote_document.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Dialogs;
class QuoteHistory;
class SettingsStore;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace Ui {
class QuoteFields;
}

// The quote's own fields on the "General" page: the charges frame with the assembly charges and
// their ADD buttons, the dates and the tax, and the inner tabs with the customer's and the
// integrator's details, the logo, the phrase, the comments, the footer and the warranty, and the
// quote's number, validity, markup and systems count. Every box shows its field of the document
// and writes what the user types back into it. The window places the frame.
class QuoteFieldsUi : public QObject
{
    Q_OBJECT

public:
    // The settings tell which quote numbers other files carry.
    QuoteFieldsUi(QuoteDocument &doc, QuoteHistory &history, Dialogs &dialogs, SettingsStore &store,
                  QObject *parent);

    ~QuoteFieldsUi() override;

    QGroupBox *chargesFrame() const { return m_charges; }
    QTabWidget *pageTabs() const;

signals:
    // The user typed in a one-line box (not the program's own filling of it).
    void fieldEdited(QuoteField field);

private:
    // Each box shows its field and writes what the user types back into it.
    void bindLine(QLineEdit *edit, QuoteField field);
    void bindText(QPlainTextEdit *edit, QuoteField field);
    void bindChargesFrame();
    void bindLogo();
    void bindWarranty();
    void bindCurrency();
    // The number, validity, markup and systems boxes.
    void bindIdentity();
    void run(const QString &procedure, const std::function<void()> &command);
    // An ADD button's row, one step of the quote's history.
    void addRow(const QString &procedure, const QString &stepName,
                const std::function<void()> &command);

    QuoteDocument &m_doc;
    QuoteHistory &m_history;
    Dialogs &m_dialogs;
    SettingsStore &m_store;
    QGroupBox *m_charges = nullptr;
    std::unique_ptr<Ui::QuoteFields> m_ui;
};
