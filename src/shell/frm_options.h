#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class Dialogs;
class OutputSurface;
class QFont;
class QFrame;
class QPrinter;
struct PrintSettings;

namespace Ui {
class frmOptions;
}

// The page setup dialog "Options": margins, the directory column width, the print grid switch,
// the font of the printer and the preview page, and the printer selection. It is not modal and
// stays loaded once created: OK and Cancel only hide it, so its boxes keep their texts.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    // The settings, the dialogs and the printer must outlive the dialog. The printer may be
    // null: the Printer button then works on a printer of the dialog's own. The page width in
    // twips gives the column width default (8.5 inches when there is no printer).
    frmOptions(PrintSettings &settings, Dialogs &dialogs, QPrinter *printer = nullptr,
               int pageWidthTwips = 12240, QWidget *parent = nullptr);
    ~frmOptions() override;

    // The surfaces Apply sets the font on; either may be null (not there yet) and is skipped.
    // While nothing is chosen in the font or the size list, Apply keeps the printer's font name
    // or size as it is.
    void setSurfaces(OutputSurface *printer, OutputSurface *preview);

    // The fonts page shows the font in use: its family and size chosen in the lists when they
    // offer them, its style in the check boxes.
    void showFontInUse(const QFont &font);

    // Shows the dialog (not modal) and brings it to the front.
    void showDialog();

    // The routine behind Apply and OK.
    void Apply_Changes();

    // The printer the Printer button chooses.
    QPrinter *printer() const { return m_printer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSample();
    void fillFontList();
    void showExampleFont();
    void showGrid(bool on);
    void choosePrinter();

    PrintSettings &m_settings;
    Dialogs &m_dialogs;
    QPrinter *m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
    OutputSurface *m_printerSurface = nullptr;
    OutputSurface *m_previewSurface = nullptr;
    int m_pageWidth = 12240;

    // The form as designed; the sample page's heading and rule lines are made in code.
    std::unique_ptr<Ui::frmOptions> m_ui;
    std::vector<QFrame *> m_ruleLines;
    bool m_centered = false;
};
