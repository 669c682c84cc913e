#pragma once
// Modal progress window of long exports: a progress bar and a Stop button.
#include "dialog_ex.h"

class QProgressBar;
class QPushButton;

class ProgressBarDialog : public DialogEx
{
    Q_OBJECT
public:
    ProgressBarDialog(QWidget* parent, int maximum);
    ~ProgressBarDialog() override;

signals:
    // false: stopped by the operator, or hidden before the bar was full.
    void close_dialog(bool bSucceed);

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    // 100 means completion; any other value is an increment.
    void OnChangeProgress(int iProgress);
    void on_btnStopSearch_clicked();

private:
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_btnStop = nullptr;
};
