#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmItemDebug;
}

// The item debug window: one large text box showing what the store readers last wrote about
// the lines they took products from. Made on first use and then kept; "Text1" until a reader
// writes.
class frmItemDebug : public QWidget
{
    Q_OBJECT

public:
    explicit frmItemDebug(QWidget *parent = nullptr);
    ~frmItemDebug() override;

    // The readers' text. A reader may write many times while it reads a page, and a line can
    // be a whole page long: the box takes only the latest text, and only while it is shown.
    void setItemDebugText(const QString &text);
    // The text last written ("Text1" before any), which the box shows once on screen.
    QString itemDebugText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyPending();

    std::unique_ptr<Ui::frmItemDebug> m_ui;
    // The latest text written (the box shows it in rows when a line is very long).
    QString m_written = QStringLiteral("Text1");
    bool m_hasPending = false;
    bool m_updateQueued = false;
};
