#pragma once
// Asks for the interval of a sequence display of views: 5 to 300 seconds, 5 at first.
#include "dialog_ex.h"

class CustomEdit;
class QLabel;
class QPushButton;

class MultiSeqEditDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit MultiSeqEditDlg(QWidget* parent = nullptr);
    ~MultiSeqEditDlg() override;
    // Seconds, read after Accepted.
    int GetInterval();

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QLabel* m_label = nullptr;
    CustomEdit* m_interval = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
