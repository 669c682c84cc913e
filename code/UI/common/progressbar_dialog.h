#pragma once
// Modal progress window of long exports: a progress bar and a Stop button.
#include "dialog_ex.h"
#include <QWidget>

class QProgressBar;
class QPushButton;

class ProgressBarDialog : public DialogEx
{
    Q_OBJECT
public:
    ProgressBarDialog(QWidget* parent, int maximum);
    ~ProgressBarDialog() override;

public slots:
    // Adds records done to the bar (any value, 100 included).
    void OnAddProgress(int count);
    // The work is complete: fills the bar and closes.
    void OnFinished();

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
