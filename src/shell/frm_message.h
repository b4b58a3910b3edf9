#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmMessage;
}

// The print progress window: the printer's name and the page being printed while a run goes,
// "Print job is finished." and an "OK" button when it is over. Made once, then shown and hidden;
// its texts stay as last set.
class frmMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmMessage(QWidget *parent = nullptr);
    ~frmMessage() override;

    // A printer run starts: "Print Info", the printer's name, page 1.
    void startProgress(const QString &printerName);
    // The page being printed: just the number when the run has one page (or does not know how
    // many), "N of M" otherwise. Drawn at once: a run lets no window events through.
    void showPage(int page, int pageCount);
    // A run is over: the status line and the button say so.
    void finishProgress();

    // The button: clears the status line, reads "Cancel" again and puts the window away.
    void stopDownload();

private:
    std::unique_ptr<Ui::frmMessage> m_ui;
};
