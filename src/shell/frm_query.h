#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmQuery;
}

// The pricewatch query builder: the search words and a Search button. Read shows it when
// pricewatch is the chosen store; Close only hides it, so the words are there for the next Read.
// It does not hold up the main window.
class frmQuery : public QDialog
{
    Q_OBJECT

public:
    explicit frmQuery(QWidget *parent = nullptr);
    ~frmQuery() override;

    // The search words as typed.
    QString words() const;
    // Search is off while another download or a price refresh runs.
    void setSearchEnabled(bool enabled);

signals:
    // Search was pressed; the main window runs the search.
    void searchClicked();

private:
    std::unique_ptr<Ui::frmQuery> m_ui;
};
